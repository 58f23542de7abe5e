/*
 * Checks the panel's window-free rules: the user list's columns and sort settings for each room
 * kind, the fitting of column widths to a view's edge, the chat line checks counted in GBK bytes,
 * the cut of the input, the one-second interval between sends, and the parsing of look-on links.
 * Each rule is a free function or a small value type called directly, and tables of cases drive
 * most checks.
 */
#include "interfaces/ServerAttribute.h"
#include "panels/ChatSendRules.h"
#include "panels/LookonLink.h"
#include "panels/UserListColumns.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

namespace {

using testing::ElementsAre;
using Line = ChatSendRules::Line;

// Joins piece count times; a count of 0 or less gives the empty string.
std::string Repeat(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Pairs each header with its column id, so one string compares both the label a room shows and the
// column behind it.
std::vector<std::string> Headers(std::uint16_t serverType)
{
    std::vector<std::string> headers;
    for (const ListColumn& column : UserListLayoutFor(serverType).columns)
        headers.push_back(column.header + ":" + std::to_string(column.id));
    return headers;
}

TEST(UserListColumns, EachRoomKindShowsItsMoneyAndLevelColumns)
{
    EXPECT_THAT(Headers(SERVER_TYPE_MATCH), ElementsAre("排名:350", "昵称:8", "比赛积分:351", "金蛋:211", "ID:1"));
    EXPECT_THAT(Headers(SERVER_TYPE_GOLD_EGGS),
                ElementsAre(" :6", " :100", " :5", "昵称:8", "金蛋:211", "ID:1", "桌号:101", "胜率:205", "胜局:200",
                            "输局:201", "逃局:203", "平局:202", "总局数:213", "逃跑率:208", "旁观对象:216"));
    EXPECT_THAT(Headers(SERVER_TYPE_HAPPY_BEANS),
                ElementsAre(" :6", " :100", " :5", "昵称:8", "欢乐豆:215", "ID:1", "等级:214", "桌号:101", "胜率:205",
                            "胜局:200", "输局:201", "逃局:203", "平局:202", "总局数:213", "逃跑率:208", "旁观对象:216"));
    EXPECT_EQ(Headers(SERVER_TYPE_POINTS)[4], "积分:212");
    // A server type with no layout of its own, such as 7, gets the points room's layout.
    EXPECT_EQ(Headers(7), Headers(SERVER_TYPE_POINTS));

    const UserListLayout match = UserListLayoutFor(SERVER_TYPE_MATCH);
    EXPECT_EQ(match.sortKey, ColumnMatchRank);
    EXPECT_EQ(match.sortDelayMs, 1000);
    EXPECT_EQ(match.rankPlaceholder, "败");
    EXPECT_EQ(match.columns[0].align, ColumnAlign::Left);
    const UserListLayout points = UserListLayoutFor(SERVER_TYPE_POINTS);
    EXPECT_EQ(points.sortKey, ColumnMemberLevel);
    EXPECT_EQ(points.sortDelayMs, 0);
}

// The name column gives way so that the view's edge falls between two columns.
TEST(UserListColumns, TheNameColumnGivesWaySoThatNoColumnIsCut)
{
    const std::vector<ListColumn> points = UserListLayoutFor(SERVER_TYPE_POINTS).columns;
    const std::vector<ListColumn> match = UserListLayoutFor(SERVER_TYPE_MATCH).columns;
    struct Case {
        const std::vector<ListColumn>& columns;
        int view;
        std::vector<int> firstWidths;
    };
    const Case cases[] = {
        // The id column ended at 267: the name gives 19 pixels.
        {points, 248, {22, 20, 20, 66, 60, 60}},
        // The edge already falls between two columns.
        {points, 267, {22, 20, 20, 85, 60, 60}},
        {points, 190, {22, 20, 20, 68, 60, 60}},
        // Past the name's minimum the name widens and the cut column starts at the edge.
        {points, 170, {22, 20, 20, 108, 60, 60}},
        // The name itself cut: it ends at the edge.
        {points, 140, {22, 20, 20, 78, 60, 60}},
        // An edge before the name, or no view yet: the layout's widths.
        {points, 50, {22, 20, 20, 85, 60, 60}},
        {points, 0, {22, 20, 20, 85, 60, 60}},
        {match, 248, {40, 78, 70, 60, 60}},
    };
    for (const Case& each : cases) {
        // Points columns are 22, 20, 20, 85, 60 and 60 wide and end at 22, 42, 62, 147, 207 and
        // 267; for a view of 190 the edge cuts the column from 147 to 207, so the name shrinks by
        // 17 to 68 and that column then ends at 190.
        const std::vector<int> widths = FitColumnWidths(each.columns, each.view);
        ASSERT_EQ(widths.size(), each.columns.size());
        // Only the leading widths are compared; the trailing columns stay as the layout gives
        // them.
        EXPECT_EQ(std::vector<int>(widths.begin(), widths.begin() + each.firstWidths.size()), each.firstWidths)
            << "view " << each.view;
    }
}

// Lengths are GBK bytes: fifty Chinese characters fill a line as a hundred letters do.
TEST(ChatSendRules, LinesAreCheckedInGbkBytesAndSlashes)
{
    const struct {
        std::string line;
        Line expected;
    } cases[] = {
        {"", Line::Empty},
        {Repeat("a", 100), Line::Send},
        {Repeat("a", 101), Line::TooLong},
        {Repeat("中", 50), Line::Send},
        {Repeat("中", 50) + "a", Line::TooLong},
        {"a/b/c/d/e/f", Line::Send},
        {"a/b/c/d/e/f/g", Line::TooManySlashes},
        {"http://a/b/c/d/e", Line::TooManySlashes},
    };
    // Six slashes are refused and five pass: the address's two slashes plus four more in its path
    // make six.
    for (const auto& each : cases)
        EXPECT_EQ(ChatSendRules::Check(each.line), each.expected) << each.line;
}

TEST(ChatSendRules, TheInputIsReadUpTo1023BytesOnAWholeCharacter)
{
    EXPECT_EQ(ChatSendRules::ReadInput(Repeat("a", 1100)).size(), 1023u);
    // Six hundred characters are 1200 GBK bytes; 512 of them would take 1024, so 511 whole
    // characters, 1022 bytes, are kept.
    EXPECT_EQ(ChatSendRules::ReadInput(Repeat("中", 600)), Repeat("中", 511));
    EXPECT_EQ(ChatSendRules::ReadInput("short"), "short");
}

TEST(ChatSendRules, ASendWithinASecondOfTheLastTryIsTooFast)
{
    ChatSendRules rules;
    EXPECT_TRUE(rules.PassInterval(5)) << "the first send never waits";
    // The interval counts from the last accepted send, and at 1004 only 999 ms have passed since
    // 5.
    EXPECT_FALSE(rules.PassInterval(5 + 999));
    EXPECT_TRUE(rules.PassInterval(5 + 1000));
    EXPECT_FALSE(rules.PassInterval(5 + 1000 + 10)) << "a refused try does not restart the interval";
    // 2005 is 1000 ms after the accepted send at 1005; the refused try at 1015 did not move that
    // mark.
    EXPECT_TRUE(rules.PassInterval(5 + 2000));

    ChatSendRules wrapping;
    EXPECT_TRUE(wrapping.PassInterval(0xFFFFFF00u));
    // The difference is taken unsigned across the wrap: 0x2E7 minus 0xFFFFFF00 is 999 modulo 2^32.
    EXPECT_FALSE(wrapping.PassInterval(0x000002E7u));
    EXPECT_TRUE(wrapping.PassInterval(0x000002E8u)) << "the tick count wrapped: 1000 ms passed";
}

struct LinkCase {
    const char* text;
    std::optional<std::pair<std::uint32_t, bool>> expected;
};

// Checks presence first and reads the fields only when both sides hold a link.
void ExpectLinks(std::span<const LinkCase> cases)
{
    for (const LinkCase& each : cases) {
        const std::optional<LookonLink> link = LookonLink::Parse(each.text);
        ASSERT_EQ(link.has_value(), each.expected.has_value()) << each.text;
        if (link) {
            EXPECT_EQ(link->userId, each.expected->first) << each.text;
            EXPECT_EQ(link->allow, each.expected->second) << each.text;
        }
    }
}

TEST(LookonLink, OnlyTheRequestLookonCommandWithAUserIsALink)
{
    // Scheme and command match in any case, and surrounding blanks are dropped; a missing allow
    // reads as false, and any non-zero allow, such as 2, reads as true.
    const LinkCase cases[] = {
        {"Velmor://RequestLookon:1234,1", std::pair{1234u, true}},
        {"  velmor://requestlookon:1234,1 \r\n", std::pair{1234u, true}},
        {"VELMOR://REQUESTLOOKON:1234", std::pair{1234u, false}},
        {"Velmor://RequestLookon:1234,0", std::pair{1234u, false}},
        {"Velmor://RequestLookon:77,2", std::pair{77u, true}},
        {"Velmor://RequestLookon:", std::nullopt},
        {"Velmor://", std::nullopt},
        {"Velmor://RequestLookon", std::nullopt},
        {"Velmor://CloseMyself:1", std::nullopt},
        {"http://RequestLookon:1,1", std::nullopt},
        {"", std::nullopt},
    };
    ExpectLinks(cases);
}

// The user id fills 32 unsigned bits and allow 32 signed bits: a number outside its field
// is refused, never wrapped into another user's id.
TEST(LookonLink, ANumberOutsideItsFieldIsNoLink)
{
    // The edges of each field pass: 4294967295 is the largest unsigned 32-bit id, and allow takes
    // the full signed 32-bit range before it becomes a flag.
    const LinkCase cases[] = {
        {"Velmor://RequestLookon:4294967295,1", std::pair{4294967295u, true}},
        {"Velmor://RequestLookon:1234,-2147483648", std::pair{1234u, true}},
        {"Velmor://RequestLookon:1234,2147483647", std::pair{1234u, true}},
        {"Velmor://RequestLookon:-1,1", std::nullopt},
        {"Velmor://RequestLookon:4294967296,1", std::nullopt},
        {"Velmor://RequestLookon:99999999999999999999,1", std::nullopt},
        {"Velmor://RequestLookon:1234,2147483648", std::nullopt},
        {"Velmor://RequestLookon:1234,-2147483649", std::nullopt},
    };
    ExpectLinks(cases);
}

} // namespace
