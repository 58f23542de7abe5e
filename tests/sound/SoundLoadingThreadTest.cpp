/*
 * Stresses BassSndManager's loading on a thread of its own. The fixture builds a catalogue of
 * forty short tones under the id "x". One test polls plays and the published list while
 * LoadSndResource runs, and checks that it only ever sees an empty or a complete list. The other
 * stops the loader early, in odd rounds after closing the shared output, and checks what the
 * manager is left with.
 */
#include "panels/BassSndManager.h"
#include "tests/sound/SoundFixture.h"

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

using sound_testing::SoundFolderTest;

constexpr std::size_t SampleCount = 40;

// Rounds of the start/stop stress; a long run by hand sets MARDLE_SOUND_STRESS_ROUNDS.
int StressRounds()
{
    const char* rounds = std::getenv("MARDLE_SOUND_STRESS_ROUNDS");
    // A missing, zero, negative or non-numeric value keeps the default of 20 rounds.
    return rounds != nullptr && std::atoi(rounds) > 0 ? std::atoi(rounds) : 20;
}

class SoundLoadingThreadTest : public SoundFolderTest {
protected:
    SoundLoadingThreadTest()
    {
        std::string snds;
        for (std::size_t n = 0; n < SampleCount; ++n) {
            const std::string name = "s" + std::to_string(n) + ".wav";
            // Each tone gets its own pitch, from 300 Hz for s0 up to 339 Hz for s39, and lasts
            // only 50 ms.
            Tone(name, 50, 300 + static_cast<int>(n));
            snds += "<snd file=\"" + name + "\"/>";
        }
        catalogue = Catalogue("<item id=\"x\">" + snds + "</item>");
    }

    // The genderless entries of "x" all join list 0, so its size counts the published samples.
    std::size_t Published() const { return manager.FindSound("x", false)[0].size(); }

    std::string catalogue;
    BassSndManager manager;
};

TEST_F(SoundLoadingThreadTest, PlaysBeforeTheLoadingEndsPlayNothingAndNeverSeeAHalfCatalogue)
{
    manager.Init(catalogue);
    std::atomic<bool> done = false;
    std::jthread loader([&](std::stop_token stop) {
        // The stop token lets the loader end before it finishes.
        manager.LoadSndResource(stop);
        done = true;
    });
    while (!done) {
        // A play that sounded found the catalogue published, and whole.
        const bool played = manager.PlaySound("x", 0, false) != 0;
        const std::size_t seen = Published();
        ASSERT_TRUE(seen == 0 || seen == SampleCount) << seen;
        // A play that sounded must have seen all forty samples.
        ASSERT_TRUE(!played || seen == SampleCount);
    }
    loader.join();
    EXPECT_EQ(Published(), SampleCount);
    EXPECT_NE(manager.PlaySound("x", 0, false), 0u);
}

TEST_F(SoundLoadingThreadTest, AShutDownWhileLoadingEndsTheThreadCleanly)
{
    for (int round = 0; round < StressRounds(); ++round) {
        manager.Init(catalogue);
        std::jthread loader([this](std::stop_token stop) { manager.LoadSndResource(stop); });
        // Odd rounds close the output while loading; even rounds leave it open.
        const bool outputReleased = round % 2 == 1; // the frame's sound released while loading
        if (outputReleased)
            SdlAudio::Instance().Close();
        loader.request_stop();
        loader.join();
        if (outputReleased) {
            EXPECT_EQ(manager.PlaySound("x", 0, false), 0u) << "round " << round;
        } else {
            const std::size_t published = Published();
            // A stop may land before or after the catalogue is published, but never halfway
            // through it.
            EXPECT_TRUE(published == 0 || published == SampleCount) << "round " << round;
        }
    }
}

} // namespace
