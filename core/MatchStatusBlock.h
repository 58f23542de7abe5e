#pragma once

#include <array>
#include <cstdint>

// The match's status as the server sends it: 56 bytes (little-endian), replaced whole by
// each status event. The bytes the client does not read are kept as they came.
struct MatchStatusBlock {
    static constexpr std::size_t kBytes = 56;
    static constexpr std::uint32_t PausedBit = 0x100;
    static constexpr std::uint8_t StateSignUp = 2;
    static constexpr std::uint8_t StateRunning = 3;
    static constexpr std::uint8_t StateRoundOver = 4;

    std::uint32_t kept0 = 0;            // 0
    std::uint32_t state = 0;            // 4: state in the low byte, PausedBit
    std::uint32_t stageType = 0;        // 8: 1 淘汰赛, 2 复赛, 3 决赛, 4 休息
    std::uint32_t kept12 = 0;           // 12
    std::int64_t stageTime = 0;         // 16: end of the sign-up or award time (seconds since 1970)
    std::uint32_t ruleKind = 0;         // 24: 0 timed ranking, 1 elimination by score, 2 fixed hands
    std::uint32_t ruleValue = 0;        // 28: duration, elimination score or number of hands
    std::uint32_t ruleDuration = 0;     // 32: with rule kind 1, the duration shown in the rule
    std::uint32_t promotedCount = 0;    // 36: players promoted in this round (0 unknown)
    std::int64_t startTime = 0;         // 40: start of the match
    std::uint32_t cutOffCount = 0;      // 48
    std::uint8_t stageIndex = 0;        // 52: the current stage in the stage list
    std::array<std::uint8_t, 3> kept53{}; // 53..55

    std::uint8_t StateByte() const { return static_cast<std::uint8_t>(state & 0xFF); }
    bool IsPaused() const { return (state & PausedBit) != 0; }
    // The state word without the pause bit: leaving a pause is no change of state.
    std::uint32_t StateWord() const { return state & ~PausedBit; }
};
