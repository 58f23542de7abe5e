#pragma once

#include "core/CardByte.h"

#include <cstddef>
#include <cstdint>

// The cards proposed for the next play.
struct OutCardResult {
    static constexpr std::size_t kCapacity = 60;

    std::uint8_t cardCount = 0;
    CardByte cards[kCapacity] = {};
};
