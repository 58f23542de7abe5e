#pragma once

#include <cstdint>

// A user's score and hand counters as the kernel keeps them (also a match user's).
struct UserScoreRecord {
    std::int32_t lScore;
    std::int32_t lWinCount;
    std::int32_t lLostCount;
    std::int32_t lDrawCount;
    std::int32_t lFleeCount;
    std::int32_t lOtherCount;

    std::int32_t HandsPlayed() const { return lWinCount + lLostCount + lDrawCount + lFleeCount + lOtherCount; }
};

static_assert(sizeof(UserScoreRecord) == 24);
