#pragma once

#include <cstdint>
#include <ctime>

// One settled hand of the local player: the score, whether the player was the banker, the
// winning bid and when the record was made (seconds since 1970 UTC).
struct ScoreHistoryRecord {
    std::int32_t score = 0;
    bool banker = false;
    std::uint16_t bid = 0;
    std::int64_t time = static_cast<std::int64_t>(std::time(nullptr));

    bool operator==(const ScoreHistoryRecord&) const = default;
};
