#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Every sound test plays through SDL's dummy driver: the whole output works, and nothing
// is heard, whatever the machine has.
class DummyAudioEnvironment : public testing::Environment {
public:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

const testing::Environment* const dummyAudio = testing::AddGlobalTestEnvironment(new DummyAudioEnvironment);

} // namespace
