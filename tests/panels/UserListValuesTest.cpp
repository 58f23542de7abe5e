/*
 * Tests UserListValues, which supplies the user list's cell texts and sort order. The file also
 * tests the status and level picture indexes, the user menu built by BuildUserMenu, and
 * DecideKick. SetUp loads the kernel from the stage folder and starts it as user 1 with a
 * RecordingSink. It then hands that kernel to the values object, which was built with none, and
 * installs the default own user. Tests add other users through the feed. They change room rules or
 * the own user between checks to see how texts, order, the menu and kick decisions follow.
 */
#include "interfaces/ServerAttribute.h"
#include "panels/UserListColumns.h"
#include "panels/UserListValues.h"
#include "panels/UserMenu.h"
#include "tests/kernel/RecordingSink.h"
#include "tests/support/StandInKernel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing::ElementsAre;

// This matches the /UserID:1 on the kernel's command line, so GetMeUserItem finds the user that
// SetMe feeds.
constexpr std::uint32_t Me = 1;

// Users fed through the stand-in kernel's test interface; the own user is 1 at table 0,
// chair 0. Nothing is delivered: the values are read straight from the user items.
class UserListValuesTest : public testing::Test {
protected:
    void SetUp() override
    {
        loaded.Load(MARDLE_STAGE_DIR);
        ASSERT_TRUE(loaded.kernel->InitKernel("Mardle /UserID:1", &sink));
        values.SetKernel(loaded.kernel);
        // A change that does nothing installs the default own user: "me" at table 0, chair 0.
        SetMe([](KernelUserSetup&) {});
    }

    static KernelUserSetup User(std::uint32_t id, std::uint16_t table, std::uint16_t chair)
    {
        KernelUserSetup setup;
        setup.userId = id;
        setup.nickname = "user" + std::to_string(id);
        setup.tableId = table;
        setup.chair = chair;
        return setup;
    }

    // Each call rebuilds the own user from the defaults, so earlier changes do not carry over. The
    // call at 590 sets only the member order, and the look-on set at 583 is cleared again.
    template <class Change>
    void SetMe(Change change)
    {
        KernelUserSetup me = User(Me, 0, 0);
        me.nickname = "me";
        change(me);
        loaded.feed->SetLocalUser(me);
    }

    IClientUserItem& Add(const KernelUserSetup& setup) { return *loaded.feed->AddUser(setup); }

    // Only the rule flags change; the rest of the current room attribute is copied back as it was.
    void SetRoomFlags(std::uint32_t flags)
    {
        ServerAttribute room = *loaded.kernel->GetServerAttribute();
        room.dwServerRule = flags;
        loaded.feed->SetServerAttribute(room);
    }

    // stable_sort with "Compare below 0" as its less-than keeps equal ids in input order, which
    // only works if Compare is a strict weak order.
    std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> ids, std::uint16_t key, bool ascending) const
    {
        std::stable_sort(ids.begin(), ids.end(), [&](std::uint32_t a, std::uint32_t b) {
            return values.Compare(a, b, key, ascending) < 0;
        });
        return ids;
    }

    RecordingSink sink;
    testing_support::StandInKernel loaded;
    UserListValues values{nullptr, SERVER_TYPE_POINTS};
};

// Under the hiding rule, other users' number columns and display id read "0" but their name stays.
// The own user's values stay. A privileged own user sees display ids again but still not other
// users' scores.
TEST_F(UserListValuesTest, ARoomThatHidesValuesShowsZeroForOtherUsers)
{
    KernelUserSetup setup = User(7, 3, 1);
    setup.score.lScore = 250;
    setup.happyBeans = 40;
    setup.displayId = 7007;
    setup.matchRank = 4;
    setup.matchStatusFlags = 1;
    IClientUserItem& other = Add(setup);
    IClientUserItem& me = *loaded.kernel->GetMeUserItem();
    const std::uint16_t hidden[] = {ColumnTable, ColumnScore, ColumnHappyBeans, ColumnMatchRank, ColumnMatchScore};

    EXPECT_EQ(values.ColumnText(other, ColumnDisplayId), "7007");
    SetRoomFlags(SERVER_RULE_HIDE_USER_VALUES);
    for (std::uint16_t column : hidden)
        EXPECT_EQ(values.ColumnText(other, column), "0") << column;
    EXPECT_EQ(values.ColumnText(other, ColumnDisplayId), "0");
    EXPECT_EQ(values.ColumnText(other, ColumnName), "user7");
    EXPECT_EQ(values.ColumnText(me, ColumnTable), "1") << "the own values stay";
    EXPECT_EQ(values.ColumnText(me, ColumnDisplayId), "1");

    SetMe([](KernelUserSetup& mine) { mine.memberOrder = MEMBER_ORDER_PRIVILEGED; });
    EXPECT_EQ(values.ColumnText(other, ColumnDisplayId), "7007");
    EXPECT_EQ(values.ColumnText(other, ColumnScore), "0");
}

TEST_F(UserListValuesTest, TablesRatesAndTheWatchedPlayer)
{
    // The score fields are score, wins, losses, draws, escapes and one more, as the menu test at
    // 575 confirms. Here 0+397+0+3 gives 400 games and 3/400 gives 0.75 per cent, shown with a
    // leading space.
    KernelUserSetup roaming = User(7, INVALID_TABLE, INVALID_CHAIR);
    roaming.score = {10, 0, 397, 0, 3, 0};
    IClientUserItem& nowhere = Add(roaming);
    KernelUserSetup lucky = User(8, 0, 1);
    lucky.score = {0, 1, 19999, 0, 0, 0};
    IClientUserItem& player = Add(lucky);
    KernelUserSetup watching = User(9, 0, 1);
    watching.lookon = 1;
    IClientUserItem& watcher = Add(watching);

    // A user with no table shows an empty cell; table 0 shows as "1".
    EXPECT_EQ(values.ColumnText(nowhere, ColumnTable), "");
    EXPECT_EQ(values.ColumnText(player, ColumnTable), "1");
    EXPECT_EQ(values.ColumnText(nowhere, ColumnFleeRate), " 0.75%");
    EXPECT_EQ(values.ColumnText(player, ColumnFleeRate), "");
    EXPECT_EQ(values.ColumnText(player, ColumnWinRate), "") << "1 in 20000 is below 0.01 per cent";
    EXPECT_EQ(values.ColumnText(nowhere, ColumnTotalGames), "400");
    // A watcher at table 0, chair 1 shows the name of the player in that seat, user8.
    EXPECT_EQ(values.ColumnText(watcher, ColumnWatching), "user8");
    EXPECT_EQ(values.ColumnText(player, ColumnWatching), "");
    EXPECT_EQ(values.ColumnText(player, ColumnLevelName), "") << "no level names without the component";
}

// The placeholder is for a user with neither a rank nor status flags. Rank 3 shows as "3"; status
// flags with no rank show "0".
TEST_F(UserListValuesTest, AMatchUserWithoutRankOrStatusShowsThePlaceholder)
{
    values.SetRankPlaceholder("败");
    IClientUserItem& out = Add(User(7, 0, 1));
    KernelUserSetup ranked = User(8, 0, 2);
    ranked.matchRank = 3;
    IClientUserItem& third = Add(ranked);
    KernelUserSetup playing = User(9, 0, 3);
    playing.matchStatusFlags = 2;
    IClientUserItem& unranked = Add(playing);
    EXPECT_EQ(values.ColumnText(out, ColumnMatchRank), "败");
    EXPECT_EQ(values.ColumnText(third, ColumnMatchRank), "3");
    EXPECT_EQ(values.ColumnText(unranked, ColumnMatchRank), "0");
}

// Descending gives the own user first, then the players at the own table by score (5 with 500,
// then 4 with -10), then the watcher at the own table despite 800, and last user 2 at another
// table despite 900. Ascending flips only the score step: Me, 4, 5, 3, 2.
TEST_F(UserListValuesTest, OwnUserFirstThenOwnTableThenPlayersThenTheKey)
{
    KernelUserSetup elsewhere = User(2, 5, 0);
    elsewhere.score.lScore = 900;
    Add(elsewhere);
    KernelUserSetup watcher = User(3, 0, 1);
    watcher.lookon = 1;
    watcher.score.lScore = 800;
    Add(watcher);
    KernelUserSetup low = User(4, 0, 2);
    low.score.lScore = -10;
    Add(low);
    KernelUserSetup high = User(5, 0, 3);
    high.score.lScore = 500;
    Add(high);
    const std::vector<std::uint32_t> all{2, 3, 4, 5, Me};
    EXPECT_THAT(Sorted(all, ColumnScore, false), ElementsAre(Me, 5, 4, 3, 2));
    EXPECT_THAT(Sorted(all, ColumnScore, true), ElementsAre(Me, 4, 5, 3, 2));
}

// For names, the higher level comes first in both directions. Level -50 counts as 0, so amy, bob
// and cat are ordered by name. For match rank, rank 0 goes last both ways. Descending lists ranks
// 1, 2, 5 and ascending lists 5, 2, 1.
TEST_F(UserListValuesTest, NamesOrderOnlyEqualLevelsAndUnrankedGoLast)
{
    const struct {
        std::uint32_t id;
        const char* name;
        std::int32_t level;
        std::uint32_t rank;
    } users[] = {{2, "bob", 0, 0}, {3, "amy", 0, 2}, {4, "zed", 3, 1}, {5, "cat", -50, 5}};
    for (const auto& each : users) {
        KernelUserSetup setup = User(each.id, 0, 1);
        setup.nickname = each.name;
        setup.memberOrder = each.level;
        setup.matchRank = each.rank;
        Add(setup);
    }
    const std::vector<std::uint32_t> all{2, 3, 4, 5};
    EXPECT_THAT(Sorted(all, ColumnName, true), ElementsAre(4, 3, 2, 5)) << "-50 counts as level 0";
    EXPECT_THAT(Sorted(all, ColumnName, false), ElementsAre(4, 5, 2, 3));
    EXPECT_THAT(Sorted(all, ColumnMatchRank, false), ElementsAre(4, 3, 5, 2));
    EXPECT_THAT(Sorted(all, ColumnMatchRank, true), ElementsAre(5, 3, 4, 2));
}

// Names of one level order by their GBK bytes, not by their UTF-8 bytes, which order most
// of these pairs the other way.
TEST_F(UserListValuesTest, NamesOrderByTheirGbkBytes)
{
    const struct {
        const char* first; // goes first in the ascending order
        const char* second;
    } pairs[] = {
        {"啊", "中"},   // B0A1 before D6D0
        {"李", "张"},   // C0EE before D5C5
        {"丁", "一"},   // B6A1 before D2BB
        {"王", "王五"}, // a name before a longer name it begins
        {"Zoe", "阿"},  // 5A before B0A2
    };
    // Ids start at 10 and rise by 2 for each pair, so every pair uses two new users.
    std::uint32_t id = 10;
    for (const auto& pair : pairs) {
        KernelUserSetup first = User(id, 0, 1);
        first.nickname = pair.first;
        KernelUserSetup second = User(id + 1, 0, 2);
        second.nickname = pair.second;
        Add(first);
        Add(second);
        // Compare must return exactly -1 or 1 here, not just a value with the right sign.
        EXPECT_EQ(values.Compare(id, id + 1, ColumnName, true), -1) << pair.first << " " << pair.second;
        EXPECT_EQ(values.Compare(id + 1, id, ColumnName, true), 1) << pair.first << " " << pair.second;
        EXPECT_EQ(values.Compare(id, id + 1, ColumnName, false), 1) << pair.first << " " << pair.second;
        id += 2;
    }
}

// Equal values compare equal, so the sort is a strict weak order and keeps the rows that
// are equal in their order; nothing is subtracted, so extreme values cannot flip it.
TEST_F(UserListValuesTest, EveryKeyIsAStrictWeakOrderInBothDirections)
{
    // The values reach both ends of their ranges and repeat, to test overflow and equality. Tables
    // alternate between 0 and 4, and chairs cycle through 0 to 3. Level -50 goes to i=3, look-on
    // to i=4, and status cycles through 0 to 2.
    const std::int64_t eggs[] = {INT64_MIN, INT64_MAX, 0, 0, INT64_MAX, -1};
    for (std::uint32_t i = 0; i < 6; ++i) {
        KernelUserSetup setup = User(10 + i, i % 2 == 0 ? 0 : 4, static_cast<std::uint16_t>(i % 4));
        setup.goldEggs = eggs[i];
        setup.score = {i % 2 == 0 ? INT32_MIN : INT32_MAX, static_cast<std::int32_t>(i % 3), 1, 0, 0, 0};
        setup.memberOrder = i == 3 ? -50 : static_cast<std::int32_t>(i % 2);
        setup.lookon = i == 4 ? 1 : 0;
        setup.status = static_cast<std::uint8_t>(i % 3);
        Add(setup);
    }
    const std::vector<std::uint32_t> ids{Me, 10, 11, 12, 13, 14, 15};
    // For every column of the points layout and both directions, each id must not be less than
    // itself. Swapping must negate the result. Both less-than and equivalence must be transitive
    // over every triple, the own user included.
    for (const ListColumn& column : UserListLayoutFor(SERVER_TYPE_POINTS).columns) {
        for (bool ascending : {false, true}) {
            auto less = [&](std::uint32_t a, std::uint32_t b) { return values.Compare(a, b, column.id, ascending) < 0; };
            for (std::uint32_t a : ids) {
                EXPECT_FALSE(less(a, a)) << column.id;
                EXPECT_EQ(values.Compare(a, a, column.id, ascending), 0);
                for (std::uint32_t b : ids) {
                    EXPECT_EQ(values.Compare(a, b, column.id, ascending), -values.Compare(b, a, column.id, ascending))
                        << column.id << " " << a << " " << b;
                    for (std::uint32_t c : ids) {
                        const bool ab = !less(a, b) && !less(b, a);
                        const bool bc = !less(b, c) && !less(c, b);
                        if (less(a, b) && less(b, c)) {
                            EXPECT_TRUE(less(a, c)) << column.id << " " << a << " " << b << " " << c;
                        }
                        if (ab && bc) {
                            EXPECT_FALSE(less(a, c) || less(c, a)) << column.id << " " << a << " " << b << " " << c;
                        }
                    }
                }
            }
            // The own user sorts first in every column and direction.
            EXPECT_EQ(Sorted({10, 11, Me, 12}, column.id, ascending).front(), Me) << column.id;
        }
    }
    // Id 999 was never added, and a comparison with it gives 0 instead of failing.
    EXPECT_EQ(values.Compare(10, 999, ColumnGoldEggs, true), 0) << "an unknown user compares equal";
}

TEST(UserListPictures, StatusAndLevelPicturesStayInsideTheirStrips)
{
    // With a strip of six, statuses 2 to 7 give pictures 0 to 5. Statuses 0, 1 and 8 give none.
    // 0x10 and 0x12 both give 5, and an empty strip gives none.
    const std::pair<std::uint8_t, int> statuses[] = {{0, -1}, {1, -1}, {2, 0}, {3, 1}, {5, 3}, {7, 5}, {8, -1}, {0x12, 5}, {0x10, 5}};
    for (const auto& [status, picture] : statuses)
        EXPECT_EQ(StatusPicture(status, 6), picture) << int(status);
    EXPECT_EQ(StatusPicture(0x10, 0), -1);
    // Levels 1 to 6 give the same index in a strip of seven. Levels 0, below 0, 7 and 256 give
    // none. Level 6 in a strip of six also gives none, so the index must be below the strip's
    // count.
    const std::pair<std::int32_t, int> levels[] = {{-100, -1}, {0, -1}, {1, 1}, {6, 6}, {7, -1}, {256, -1}};
    for (const auto& [level, picture] : levels)
        EXPECT_EQ(MemberLevelPicture(level, 7), picture) << level;
    EXPECT_EQ(MemberLevelPicture(6, 6), -1);
}

// A row's own picture is its whole status byte less one, whatever the strip holds.
TEST(UserListPictures, ARowsOwnPictureIsItsStatusLessOne)
{
    // Status 0 gives 0, not -1, and 255 gives 254.
    const std::pair<std::uint8_t, int> ownPictures[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}, {0x15, 20}, {255, 254}};
    for (const auto& [status, picture] : ownPictures)
        EXPECT_EQ(StatusImage(status), picture) << int(status);
}

TEST_F(UserListValuesTest, TheUserMenuFollowsSeatsLookOnAndTheRoomKind)
{
    KernelUserSetup watching = User(7, 0, 0);
    watching.nickname = "R&D";
    watching.lookon = 1;
    watching.gender = GENDER_FEMALE;
    watching.score = {30, 1, 19999, 0, 0, 0};
    watching.goldEggs = 12;
    IClientUserItem& watcher = Add(watching);
    IClientUserItem* me = loaded.kernel->GetMeUserItem();
    // The menu is built from the own user, the target, the target's id, the room type and the
    // look-on request allowance; each entry is printed as its command and text. Command 0 with
    // empty text is a separator.
    auto texts = [&](IClientUserItem& user, std::uint16_t serverType, int allowance) {
        std::vector<std::string> lines;
        for (const UserMenuEntry& entry : BuildUserMenu({me, &user, user.GetUserID(), serverType, allowance}))
            lines.push_back(std::to_string(entry.command) + " " + entry.text);
        return lines;
    };
    // In a gold-eggs room, a watcher's menu shows her name and id, the game record, the gold eggs
    // and the female form of the leave request. It ends with permission to watch. The win rate
    // here shows " 0.00%", while the list cell for the same record is empty.
    EXPECT_THAT(texts(watcher, SERVER_TYPE_GOLD_EGGS, 1),
                ElementsAre("1 R&D[7]    普通玩家", "0 ", "2 胜：1  负：19999  和：0  总局数：20000",
                            "3 胜率： 0.00%  逃跑： 0.00%  金蛋：12", "0 ", "1129 请她离开(会员特权)", "0 ",
                            "1131 呼叫用户", "1135 测试网速", "1127 允许 [ R&D ] 旁观"));
    // The own user's menu offers only the speed test.
    EXPECT_THAT(texts(*me, SERVER_TYPE_POINTS, 1),
                ElementsAre("1 me[1]    普通玩家", "0 ", "2 胜：0  负：0  和：0  总局数：0",
                            "3 胜率： 0.00%  逃跑： 0.00%  积分：0", "0 ", "1135 测试网速"));

    SetMe([](KernelUserSetup& mine) { mine.lookon = 1; });
    IClientUserItem& player = Add(User(8, 0, 0));
    // A watching own user may ask a seated player for a look-on, but only while the allowance is
    // above 0.
    EXPECT_EQ(texts(player, SERVER_TYPE_HAPPY_BEANS, 1).back(), "1136 请求旁观");
    EXPECT_EQ(texts(player, SERVER_TYPE_HAPPY_BEANS, 0).back(), "1135 测试网速") << "the one request was used";

    // The menu is offered when no rule hides values, and under the hiding rule only to a
    // privileged own user.
    EXPECT_TRUE(OffersUserMenu(0, me));
    EXPECT_FALSE(OffersUserMenu(SERVER_RULE_HIDE_USER_VALUES, me));
    SetMe([](KernelUserSetup& mine) { mine.memberOrder = MEMBER_ORDER_PRIVILEGED; });
    EXPECT_TRUE(OffersUserMenu(SERVER_RULE_HIDE_USER_VALUES, me));
}

TEST_F(UserListValuesTest, AKickNeedsAHigherMemberLevelAndAUserWhoIsNotPlaying)
{
    using Action = KickDecision::Action;
    KernelUserSetup member = User(7, 0, 1);
    member.memberOrder = 3;
    IClientUserItem& user = Add(member);
    // The busy user copies the member, then becomes user 8 at level 1 and playing.
    KernelUserSetup playing = member;
    playing.userId = 8;
    playing.memberOrder = 1;
    playing.status = US_PLAYING;
    IClientUserItem& busy = Add(playing);
    IClientUserItem* me = loaded.kernel->GetMeUserItem();
    // The cases run in order: the room's kick ban wins even at level 6. A null target or the own
    // user gives nothing. A guest is told, and a non-member is offered membership. Level 3 cannot
    // kick level 3, and cannot kick a playing level-1 user. Level 4 kicks level 3.
    const struct {
        std::uint32_t flags;
        std::int32_t myLevel;
        IClientUserItem* target;
        Action action;
        const char* text;
    } cases[] = {
        {SERVER_RULE_FORBID_KICK, 6, &user, Action::Tell, "该房间禁止踢人"},
        {0, 6, nullptr, Action::Nothing, ""},
        {0, 6, me, Action::Nothing, ""},
        {0, MEMBER_ORDER_GUEST, &user, Action::Tell, "游客无法踢人"},
        {0, MEMBER_ORDER_NONE, &user, Action::OfferMembership, "非会员无法踢人,是否现在加入会员"},
        {0, 3, &user, Action::Tell, "无法踢出该玩家"},
        {0, 3, &busy, Action::Tell, "不能踢正在游戏中的玩家"},
        {0, 4, &user, Action::Kick, ""},
    };
    for (const auto& each : cases) {
        // The own level is rewritten for each case, so no case depends on the one before.
        SetMe([&](KernelUserSetup& mine) { mine.memberOrder = each.myLevel; });
        const KickDecision decision = DecideKick(each.flags, me, each.target);
        EXPECT_EQ(decision.action, each.action) << each.text;
        EXPECT_EQ(decision.text, each.text);
    }
}

} // namespace
