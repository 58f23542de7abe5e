/*
 * Converts a signed value and a count of seconds into cell indices of the digit strips.
 */
#include "panels/MatchPanelDigits.h"

#include <algorithm>

std::vector<int> MatchPanelDigits::NumberCells(std::int32_t value, int minimumDigits, bool sign)
{
    // The magnitude is negated in 64 bits, so the most negative value does not overflow.
    std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                                        : static_cast<std::uint64_t>(value);
    std::vector<int> digits;
    // The do-while loop gives 0 one digit.
    do {
        digits.push_back(static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    while (static_cast<int>(digits.size()) < minimumDigits)
        digits.push_back(0);
    // Digits are collected lowest first, so padding and the sign are pushed last. For -7, three
    // digits, with sign: [7,0,0,11] reverses to [11,0,0,7].
    if (sign)
        digits.push_back(value < 0 ? MinusCell : PlusCell);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::array<int, 6> MatchPanelDigits::ClockCells(std::int64_t seconds)
{
    const std::int64_t total = std::max<std::int64_t>(seconds, 0);
    std::int64_t hours = total / 3600;
    // 123 hours show as 23.
    if (hours >= 100)
        hours %= 100;
    const std::int64_t minutes = total / 60 % 60;
    const std::int64_t rest = total % 60;
    // 3725 seconds give 0,1,0,2,0,5.
    return {static_cast<int>(hours / 10), static_cast<int>(hours % 10), static_cast<int>(minutes / 10),
            static_cast<int>(minutes % 10), static_cast<int>(rest / 10), static_cast<int>(rest % 10)};
}
