#pragma once

#include "core/CardByte.h"

#include <cstddef>
#include <cstdint>

// Runs of consecutive pairs. The entry area holds, per tractor, its length in groups,
// its group size and then its length x group size cards.
struct TractorResult {
    static constexpr std::size_t kEntryCapacity = 90;

    std::uint8_t cardCount = 0;
    std::uint8_t tractorCount = 0;
    std::uint8_t longestPosition = 0;
    std::uint8_t longestLength = 0;
    std::uint8_t entries[kEntryCapacity] = {};
};
