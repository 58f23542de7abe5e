/*
 * Pins the numbers of the view's message codes and gift codes. kCodes pairs each code's name and
 * value with the number it must have; the test checks every entry, that no two values repeat, and
 * that 0x487 is absent. The name travels with each entry so a failure says which code broke.
 */
#include "view/ViewMessageCodes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// name is used only in failure messages; code is the constant under test and expected is its
// required number.
struct CodeCase {
    const char* name;
    std::uint32_t code;
    std::uint32_t expected;
};

// The game dialog and any recorded message stream depend on these exact numbers.
const CodeCase kCodes[] = {
    {"WM_START_GAME", WM_START_GAME, 0x464},
    {"WM_OUT_CARD", WM_OUT_CARD, 0x465},
    {"WM_OUT_PROMPT", WM_OUT_PROMPT, 0x466},
    {"WM_SHOW_CONCEAL", WM_SHOW_CONCEAL, 0x468},
    {"WM_SEND_CONCEAL", WM_SEND_CONCEAL, 0x469},
    {"WM_TRUSTEE", WM_TRUSTEE, 0x46B},
    {"WM_LAST_TURN", WM_LAST_TURN, 0x46D},
    {"WM_CALL_COLOR", WM_CALL_COLOR, 0x46E},
    {"WM_SIGNAL_CARD", WM_SIGNAL_CARD, 0x46F},
    {"WM_CHANGE_TABLE", WM_CHANGE_TABLE, 0x470},
    {"WM_SETUP_CHANGED", WM_SETUP_CHANGED, 0x471},
    {"WM_SIGNAL_CARD_CHOSEN", WM_SIGNAL_CARD_CHOSEN, 0x472},
    {"WM_CLOCK_TICK", WM_CLOCK_TICK, 0x473},
    {"WM_HAND_SELECT", WM_HAND_SELECT, 0x474},
    {"WM_REPLAY_CONTROL", WM_REPLAY_CONTROL, 0x476},
    {"WM_HISTORY_SCORE", WM_HISTORY_SCORE, 0x477},
    {"WM_REPLAY", WM_REPLAY, 0x478},
    {"WM_CALL_USER", WM_CALL_USER, 0x479},
    {"WM_TEST_SPEED", WM_TEST_SPEED, 0x47A},
    {"WM_SEND_GIFT", WM_SEND_GIFT, 0x47B},
    {"WM_CALL_SCORE", WM_CALL_SCORE, 0x47E},
    {"WM_STOP_TRUSTEE", WM_STOP_TRUSTEE, 0x482},
    {"WM_MATCH_CLOCK_TIMEOUT", WM_MATCH_CLOCK_TIMEOUT, 0x483},
    {"WM_MATCH_DETAILS", WM_MATCH_DETAILS, 0x484},
    {"WM_RANK_QUERY", WM_RANK_QUERY, 0x485},
    {"WM_SIGN_NEXT_MATCH", WM_SIGN_NEXT_MATCH, 0x486},
    {"WM_END_DLG_CLOSED", WM_END_DLG_CLOSED, 0x488},
    {"WM_PHRASE_CHOSEN", WM_PHRASE_CHOSEN, 0x489},
    {"WM_HAND_RIGHT_CLICK", WM_HAND_RIGHT_CLICK, 0x5F5},
    {"WM_TABLE_INPUT_PRESSED", WM_TABLE_INPUT_PRESSED, 0x601},
    {"WM_TABLE_INPUT_RELEASED", WM_TABLE_INPUT_RELEASED, 0x602},
};

// Codes not in kCodes, such as 0x467, are not checked here.
TEST(ViewMessageCodes, EachCodeHasItsNumberAndNoTwoShareOne)
{
    std::set<std::uint32_t> seen;
    for (const CodeCase& entry : kCodes) {
        EXPECT_EQ(entry.code, entry.expected) << entry.name;
        // insert returns false for a value already seen, catching duplicates that matching numbers
        // alone would not.
        EXPECT_TRUE(seen.insert(entry.code).second) << entry.name;
    }
    // 0x487 is the game dialog's own message to itself; the table never produces it.
    EXPECT_EQ(seen.count(0x487), 0u);
}

TEST(ViewMessageCodes, GiftCodesOfTheSeatMenu)
{
    // Gift codes are exact values, one apart from 1001 to 1004.
    EXPECT_EQ(GIFT_FIREWORKS, 1001u);
    EXPECT_EQ(GIFT_FLOWER, 1002u);
    EXPECT_EQ(GIFT_THROW_EGG, 1003u);
    EXPECT_EQ(GIFT_LOVE, 1004u);
}

} // namespace
