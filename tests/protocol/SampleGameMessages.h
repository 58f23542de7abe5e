#pragma once

#include "core/GameMessages.h"

#include <string>
#include <vector>

namespace testing_support {

struct SampleGameMessage {
    std::string name;
    GameMessage message;
};

// Valid messages of every kind in both directions, with the lists at their limits and
// empty: the round-trip tests, the truncation tests and the fuzz corpus start from them.
class SampleGameMessages {
public:
    static std::vector<SampleGameMessage> All();
};

} // namespace testing_support
