/*
 * Tests TeamListValues, which gives the team list its columns, cell texts and sort comparison.
 * Team() builds each team by writing a masked record of score, rank and name with the match record
 * writer. It then loads that record through CMatchGameTeam::ReadRecord, so values arrive through
 * the same read path as loaded data. The parameterised suite calls Compare in both argument
 * orders, so every case also checks that swapping the teams negates the result.
 */
#include "core/CMatchGameTeam.h"
#include "panels/TeamListValues.h"
#include "tests/support/MatchRecordWriter.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace match_writer;

// Keys 0, 1 and 3 carry score, rank and name. The id goes to the constructor, not the record. The
// score is written as its 32-bit pattern, so negative scores come back intact.
CMatchGameTeam Team(std::uint32_t id, std::int32_t score, std::uint16_t rank, const char* name)
{
    CMatchGameTeam team(id);
    const Bytes record = MaskedRecord(
        {{0, U32(static_cast<std::uint32_t>(score))}, {1, U16(rank)}, {3, Text(name)}});
    // The file reads the record's bytes in place, and the record lives until the function returns,
    // after ReadRecord has finished.
    CSafeMemFile file(record.data(), record.size());
    CArchive archive(file, CArchive::load);
    team.ReadRecord(archive);
    return team;
}

// Column, direction and own team id go straight to Compare. The expected value is for first
// against second; the swapped call must give its negation.
struct OrderCase {
    const char* name;
    CMatchGameTeam first;
    CMatchGameTeam second;
    std::uint16_t column;
    bool ascending;
    std::uint32_t ownTeam;
    int expected;

    // PrintTo gives the case name in failure messages instead of a byte dump of the teams.
    friend void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }
};

class TeamOrderTest : public testing::TestWithParam<OrderCase> {};

} // namespace

// A valid order for the sort: equal values compare equal, and values far apart are
// compared, not subtracted (which would wrap).
TEST_P(TeamOrderTest, TeamsCompareByTheirValues)
{
    const OrderCase& c = GetParam();
    EXPECT_EQ(TeamListValues::Compare(c.first, c.second, c.column, c.ascending, c.ownTeam), c.expected);
    // Swapping the teams must negate the result, and 0 must stay 0, which makes the order usable
    // by a sort.
    EXPECT_EQ(TeamListValues::Compare(c.second, c.first, c.column, c.ascending, c.ownTeam), -c.expected);
}

// In score_far_apart, INT_MAX minus -1 would overflow, yet the result must be 1. id_far_apart
// compares 0xFFFFFFFF with 1 as unsigned values. The own_team cases show that team 1 comes first
// whatever its rank and in either direction. The logo column compares every pair as equal.
INSTANTIATE_TEST_SUITE_P(
    Columns, TeamOrderTest,
    testing::Values(
        OrderCase{"equal_rank", Team(1, 5, 3, "a"), Team(2, 9, 3, "b"), TeamColumnRank, true, 0, 0},
        OrderCase{"rank_ascending", Team(1, 5, 2, "a"), Team(2, 9, 3, "b"), TeamColumnRank, true, 0, -1},
        OrderCase{"rank_descending", Team(1, 5, 2, "a"), Team(2, 9, 3, "b"), TeamColumnRank, false, 0, 1},
        OrderCase{"score_far_apart", Team(1, INT_MAX, 1, "a"), Team(2, -1, 1, "b"), TeamColumnScore, true, 0, 1},
        OrderCase{"score_extremes", Team(1, INT_MIN, 1, "a"), Team(2, INT_MAX, 1, "b"), TeamColumnScore, true, 0, -1},
        OrderCase{"id_far_apart", Team(0xFFFFFFFF, 0, 1, "a"), Team(1, 0, 1, "b"), TeamColumnId, true, 0, 1},
        OrderCase{"equal_name", Team(1, 0, 1, "同名"), Team(2, 0, 1, "同名"), TeamColumnName, true, 0, 0},
        OrderCase{"name_bytes", Team(1, 0, 1, "A"), Team(2, 0, 1, "B"), TeamColumnName, true, 0, -1},
        // GBK's order: 啊 B0A1 before 中 D6D0, 李 C0EE before 张 D5C5 (UTF-8 orders both the
        // other way).
        OrderCase{"name_gbk", Team(1, 0, 1, "啊队"), Team(2, 0, 1, "中队"), TeamColumnName, true, 0, -1},
        OrderCase{"name_gbk_descending", Team(1, 0, 1, "李"), Team(2, 0, 1, "张"), TeamColumnName, false, 0, 1},
        OrderCase{"own_team_first", Team(1, 0, 9, "a"), Team(2, 0, 1, "b"), TeamColumnRank, true, 1, -1},
        OrderCase{"own_team_first_descending", Team(1, 0, 1, "a"), Team(2, 0, 9, "b"), TeamColumnRank, false, 1, -1},
        OrderCase{"logo_column", Team(1, 0, 1, "a"), Team(2, 0, 2, "b"), TeamColumnLogo, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Four columns are shown, with the logo first at width 30 and the score at width 80. ColumnText
// still answers for the id column, printing 4000000000 as unsigned and the score as signed, while
// the blank and logo columns give empty text.
TEST(TeamListValuesTest, ColumnsAndTexts)
{
    const std::vector<ListColumn> columns = TeamListValues::Columns();
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0].id, TeamColumnLogo);
    EXPECT_EQ(columns[0].width, 30);
    EXPECT_EQ(columns[1].header, "排名");
    EXPECT_EQ(columns[2].header, "战队");
    EXPECT_EQ(columns[3].header, "积分");
    EXPECT_EQ(columns[3].width, 80);
    const CMatchGameTeam team = Team(4000000000u, -25, 7, "玄武");
    EXPECT_EQ(TeamListValues::ColumnText(team, TeamColumnId), "4000000000");
    EXPECT_EQ(TeamListValues::ColumnText(team, TeamColumnName), "玄武");
    EXPECT_EQ(TeamListValues::ColumnText(team, TeamColumnScore), "-25");
    EXPECT_EQ(TeamListValues::ColumnText(team, TeamColumnRank), "7");
    EXPECT_EQ(TeamListValues::ColumnText(team, TeamColumnBlank), "");
    EXPECT_EQ(TeamListValues::ColumnText(team, TeamColumnLogo), "");
}
