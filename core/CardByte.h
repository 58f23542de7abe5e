#pragma once

#include <cstdint>

// One card: high nibble the colour (0x10 diamonds .. 0x40 spades, 0x50 the jokers),
// low nibble the value (1 ace .. 13 king, 0x0E small joker, 0x0F big joker).
using CardByte = std::uint8_t;
