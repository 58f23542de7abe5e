#pragma once

#include "core/CGameLogic.h"
#include "core/CardByte.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rules_test {

using Cards = std::vector<CardByte>;

// Cards written as text: colour D C H S then A 2..9 T J Q K ("H7", "ST"); "sj" and "BJ"
// for the small and the big joker.
inline CardByte Card(std::string_view text)
{
    if (text == "sj")
        return 0x5E;
    if (text == "BJ")
        return 0x5F;
    const std::string colors = "DCHS";
    const std::string values = "A23456789TJQK";
    const auto color = colors.find(text.at(0));
    const auto value = values.find(text.at(1));
    if (text.size() != 2 || color == std::string::npos || value == std::string::npos)
        throw std::invalid_argument(std::string(text));
    return static_cast<CardByte>(((color + 1) << 4) | (value + 1));
}

inline Cards Parse(std::string_view text)
{
    Cards cards;
    std::istringstream words{std::string(text)};
    std::string word;
    while (words >> word)
        cards.push_back(Card(word));
    return cards;
}

// Cards written as text, in the order the logic sorts them (the order its checks expect).
inline Cards Sorted(const CGameLogic& logic, std::string_view text)
{
    Cards cards = Parse(text);
    logic.SortCards(cards.data(), cards.size());
    return cards;
}

// Both packs in a fixed order, jokers included: 108 cards.
inline Cards TwoPacks()
{
    Cards cards;
    for (int pack = 0; pack < 2; ++pack) {
        for (CardByte color = 0x10; color <= 0x40; color += 0x10) {
            for (CardByte value = 1; value <= 13; ++value)
                cards.push_back(static_cast<CardByte>(color | value));
        }
        cards.push_back(0x5E);
        cards.push_back(0x5F);
    }
    return cards;
}

inline std::string Text(const Cards& cards)
{
    const std::string values = "A23456789TJQK";
    std::string text;
    for (CardByte card : cards) {
        if (!text.empty())
            text += ' ';
        if (card == 0x5E || card == 0x5F) {
            text += card == 0x5E ? "sj" : "BJ";
            continue;
        }
        const unsigned color = (card >> 4) - 1;
        const unsigned value = (card & 0x0F) - 1;
        text += color < 4 && value < 13 ? std::string{"DCHS"[color], values[value]} : "??";
    }
    return text;
}

} // namespace rules_test
