/*
 * Builds the chat and dialog texts of a settlement by joining fixed Chinese phrases with names and
 * numbers. Both bottom lines map multiplier 0, 1 and 2 to fixed phrases and any other value to a
 * tractor's pair count, with different wording in each.
 */
#include "core/SettlementText.h"

namespace {

// Joins two or three pieces in order; the tail defaults to empty.
std::string Joined(std::string_view head, std::string_view middle, std::string_view tail = {})
{
    std::string text(head);
    text += middle;
    text += tail;
    return text;
}

} // namespace

std::string SettlementText::Escape(std::string_view name, std::int32_t score)
{
    return Joined(name, " 逃跑,成绩  ", std::to_string(score));
}

std::string SettlementText::Banker(std::string_view name, std::uint16_t bid)
{
    return Joined("庄家: ", name, " 叫分: " + std::to_string(bid));
}

std::string SettlementText::Defenders(std::uint16_t points)
{
    return "闲家得分: " + std::to_string(points);
}

std::string SettlementText::BottomLine(std::uint16_t bottomPoints, std::uint8_t multiplier)
{
    std::string text = "底分:" + std::to_string(bottomPoints) + ",";
    switch (multiplier) {
    case 0:
        return text + "未抠底";
    case 1:
        return text + "单张抠底";
    case 2:
        return text + "对子抠底";
    default:
        // Every value above 2 is named by TractorPairs: a multiplier of 6 gives 6 / 2 = 3 pairs.
        return text + std::to_string(TractorPairs(multiplier)) + "连对抠底";
    }
}

std::string SettlementText::Player(std::string_view name, std::int32_t score)
{
    return Joined(name, ": ", std::to_string(score));
}

std::string SettlementText::EscapedPlayer(std::string_view name, std::int32_t score)
{
    return Joined(name, ": (逃跑)", std::to_string(score));
}

std::string SettlementText::DialogBottomLine(std::uint16_t bottomPoints, std::uint8_t multiplier)
{
    // The parenthesis opened here is closed by every case below.
    const std::string head = "底分:" + std::to_string(bottomPoints) + "分 ( ";
    switch (multiplier) {
    case 0:
        return head + "未抠底 )";
    case 1:
        return head + "单扣 )";
    case 2:
        return head + "双扣 )";
    default:
        return head + std::to_string(TractorPairs(multiplier)) + "连对 )";
    }
}
