/*
 * Checks the settlement lines SettlementText builds against exact expected strings. Covered are
 * the bottom-score line for four multipliers with a base of 25, and the player, escaped player,
 * escape, banker and defender lines with their signed scores.
 */
#include "core/SettlementText.h"

#include <gtest/gtest.h>

namespace {

TEST(SettlementText, TheBottomLineNamesTheMultiplier)
{
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0, "底分:25,未抠底"}, {1, "底分:25,单张抠底"}, {2, "底分:25,对子抠底"}, {6, "底分:25,3连对抠底"},
    };
    for (const auto& [multiplier, line] : cases)
        EXPECT_EQ(SettlementText::BottomLine(25, multiplier), line) << int(multiplier);
}

TEST(SettlementText, PlayerLines)
{
    EXPECT_EQ(SettlementText::Player("甲", -20), "甲: -20");
    EXPECT_EQ(SettlementText::EscapedPlayer("乙", -60), "乙: (逃跑)-60");
    EXPECT_EQ(SettlementText::Escape("乙", -60), "乙 逃跑,成绩  -60");
    EXPECT_EQ(SettlementText::Banker("丙", 100), "庄家: 丙 叫分: 100");
    EXPECT_EQ(SettlementText::Defenders(85), "闲家得分: 85");
}

} // namespace
