#pragma once

#include "core/CArchive.h"
#include "core/CardByte.h"

#include <cstdint>
#include <span>
#include <vector>

// A hand's result as a replay keeps it: banker, bid, trump, the caught points, the bottom
// and the cards left per chair.
//
// On file the bottom is its 16-bit count b and then b card bytes; in memory all 8 places
// are kept and those past the count are zero after a read. A hand dismissed before the
// bottom was taken has b = 0 and stores no bottom bytes.
class ReplaySummary {
public:
    static constexpr std::size_t kBottomCapacity = 8;
    static constexpr std::size_t kHandCapacity = 60;
    static constexpr std::size_t kChairs = 4;

    // Always true. Counts are written as stored; bytes only as far as the arrays reach.
    bool Serialize(CArchive& archive) const;
    // Replaces this summary; false, leaving it zeroed, when the bottom count is above 8, a
    // hand count above 60, or the bytes end early.
    bool Unserialize(CArchive& archive);
    // The archive form as the replay keeps it, and back.
    static std::vector<std::uint8_t> ToBytes(const ReplaySummary& summary);
    bool FromBytes(std::span<const std::uint8_t> bytes);

    std::uint16_t banker = 0;
    std::uint16_t bid = 0;
    std::uint8_t trump = 0;
    std::uint16_t caughtTotal = 0;
    std::uint16_t caught[kChairs] = {};
    std::uint16_t bottomCount = 0;
    CardByte bottom[kBottomCapacity] = {};
    std::uint16_t handCounts[kChairs] = {};
    CardByte hands[kChairs][kHandCapacity] = {};

    bool operator==(const ReplaySummary&) const = default;

private:
    // Each count is checked before the bytes it counts are read; throws at the end of the bytes.
    bool ReadFields(CArchive& archive);
};
