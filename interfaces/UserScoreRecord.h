#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// A user's score and hand counters as the kernel keeps them (also a match user's).
struct UserScoreRecord {
    std::int32_t lScore;
    std::int32_t lWinCount;
    std::int32_t lLostCount;
    std::int32_t lDrawCount;
    std::int32_t lFleeCount;
    std::int32_t lOtherCount;

    // The counters come from the kernel as they are: five of them may add up beyond 32 bits,
    // so the sum is taken in 64 bits and held to the 32-bit range.
    std::int32_t HandsPlayed() const
    {
        const std::int64_t sum = std::int64_t{lWinCount} + lLostCount + lDrawCount + lFleeCount + lOtherCount;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    }
};

static_assert(sizeof(UserScoreRecord) == 24);
