#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The cells of the match panel's digit strips (0 to 9, then 10 the sign of a value of 0 or
// more, 11 the sign of a negative value) that a number and the clock are drawn with.
class MatchPanelDigits {
public:
    static constexpr int PlusCell = 10;
    static constexpr int MinusCell = 11;
    static constexpr int CellCount = 12;

    // Left to right: the sign cell when asked, then the digits of the value's magnitude (in
    // 64 bits, so the most negative value has one), at least minimumDigits of them.
    static std::vector<int> NumberCells(std::int32_t value, int minimumDigits, bool sign);
    // Hours (modulo 100 from 100 on), minutes and seconds, two digits each; nothing below 0.
    static std::array<int, 6> ClockCells(std::int64_t seconds);
};
