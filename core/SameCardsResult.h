#pragma once

#include "core/CardByte.h"

#include <cstddef>
#include <cstdint>

// Groups of equal cards, stored one group after the other in the order found.
struct SameCardsResult {
    static constexpr std::size_t kCapacity = 60;

    std::uint8_t cardCount = 0;
    std::uint8_t groupCount = 0;
    CardByte cards[kCapacity] = {};
};
