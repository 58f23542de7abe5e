#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The texts of a settlement: the chat lines and the settlement dialog's bottom line. The
// bottom multiplier k is 0 (bottom not taken), 1 (by a single), 2 (by a pair) or 2m (by a
// tractor of m pairs); both texts name a tractor by its m.
class SettlementText {
public:
    static std::string Escape(std::string_view name, std::int32_t score);
    static std::string Banker(std::string_view name, std::uint16_t bid);
    static std::string Defenders(std::uint16_t points);
    static std::string BottomLine(std::uint16_t bottomPoints, std::uint8_t multiplier);
    static std::string Player(std::string_view name, std::int32_t score);
    static std::string EscapedPlayer(std::string_view name, std::int32_t score);
    // The settlement dialog's line under the rows.
    static std::string DialogBottomLine(std::uint16_t bottomPoints, std::uint8_t multiplier);
    // Pairs of the tractor that took the bottom.
    static int TractorPairs(std::uint8_t multiplier) { return multiplier / 2; }
};
