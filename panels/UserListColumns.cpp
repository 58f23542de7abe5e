/*
 * Builds the player list's column layout for each server type and fits the columns' widths to a
 * view. Table rooms get picture columns, the name, a money column that depends on the room kind,
 * the id and the counters. The match room gets five columns sorted by match rank after a delay.
 * FitColumnWidths changes only the name column's width, so that the view's edge does not cut a
 * column.
 */
#include "panels/UserListColumns.h"

#include "interfaces/ServerAttribute.h"

#include <algorithm>

namespace {

// The match layout's sort delay in milliseconds; other layouts keep the default of 0.
constexpr int MatchSortDelayMs = 1000;

// Every room but the match room: the pictures, the name, the room's money, the id, then
// the table and the counters.
std::vector<ListColumn> TableRoomColumns(std::uint16_t serverType)
{
    std::vector<ListColumn> columns{
        {ColumnMemberLevel, " ", ColumnAlign::Center, 22},
        {ColumnStatus, " ", ColumnAlign::Center, 20},
        {ColumnFace, " ", ColumnAlign::Center, 20},
        {ColumnName, "昵称", ColumnAlign::Center, 85},
    };
    // Gold-egg rooms show gold eggs, happy-bean rooms happy beans, and every other kind the score.
    switch (serverType) {
    case SERVER_TYPE_GOLD_EGGS:
        columns.push_back({ColumnGoldEggs, "金蛋", ColumnAlign::Center, 60});
        break;
    case SERVER_TYPE_HAPPY_BEANS:
        columns.push_back({ColumnHappyBeans, "欢乐豆", ColumnAlign::Center, 60});
        break;
    default:
        columns.push_back({ColumnScore, "积分", ColumnAlign::Center, 60});
        break;
    }
    columns.push_back({ColumnDisplayId, "ID", ColumnAlign::Center, 60});
    // Gold-egg rooms have no level-name column, so they list one column fewer.
    if (serverType != SERVER_TYPE_GOLD_EGGS)
        columns.push_back({ColumnLevelName, "等级", ColumnAlign::Center, 85});
    const ListColumn rest[] = {
        {ColumnTable, "桌号", ColumnAlign::Center, 50},     {ColumnWinRate, "胜率", ColumnAlign::Center, 60},
        {ColumnWins, "胜局", ColumnAlign::Center, 60},      {ColumnLosses, "输局", ColumnAlign::Center, 60},
        {ColumnFlees, "逃局", ColumnAlign::Center, 60},     {ColumnDraws, "平局", ColumnAlign::Center, 60},
        {ColumnTotalGames, "总局数", ColumnAlign::Center, 60}, {ColumnFleeRate, "逃跑率", ColumnAlign::Center, 60},
        {ColumnWatching, "旁观对象", ColumnAlign::Center, 85},
    };
    columns.insert(columns.end(), std::begin(rest), std::end(rest));
    return columns;
}

} // namespace

UserListLayout UserListLayoutFor(std::uint16_t serverType)
{
    UserListLayout layout;
    if (serverType != SERVER_TYPE_MATCH) {
        layout.columns = TableRoomColumns(serverType);
        return layout;
    }
    layout.columns = {
        {ColumnMatchRank, "排名", ColumnAlign::Left, 40},    {ColumnName, "昵称", ColumnAlign::Center, 85},
        {ColumnMatchScore, "比赛积分", ColumnAlign::Center, 70}, {ColumnGoldEggs, "金蛋", ColumnAlign::Center, 60},
        {ColumnDisplayId, "ID", ColumnAlign::Center, 60},
    };
    // Match rooms sort by rank instead of the default member level.
    layout.sortKey = ColumnMatchRank;
    layout.sortDelayMs = MatchSortDelayMs;
    layout.rankPlaceholder = "败";
    return layout;
}

bool ColumnShowsPicture(std::uint16_t columnId, int width)
{
    switch (columnId) {
    case ColumnMemberLevel:
        return width > 20;
    case ColumnStatus:
    case ColumnFace:
        return width > 15;
    default:
        return false;
    }
}

std::vector<int> FitColumnWidths(const std::vector<ListColumn>& columns, int viewWidth)
{
    std::vector<int> widths;
    for (const ListColumn& column : columns)
        widths.push_back(column.width);
    const auto name = std::find_if(columns.begin(), columns.end(),
                                   [](const ListColumn& column) { return column.id == ColumnName; });
    // Without a name column, or with a view of no width, the layout's widths stand unchanged.
    if (name == columns.end() || viewWidth <= 0)
        return widths;
    const std::size_t nameIndex = static_cast<std::size_t>(name - columns.begin());
    int start = 0;
    // start is the left edge of the column at index; the walk stops at the first column that
    // crosses the view's right edge.
    for (std::size_t index = 0; index < widths.size(); start += widths[index], ++index) {
        const int end = start + widths[index];
        if (end <= viewWidth)
            continue;
        // A column starting at or past the edge is not cut, and one left of the name column does
        // not move when the name's width changes, so both leave the widths as they are.
        if (start >= viewWidth || index < nameIndex)
            break;
        const int overflow = end - viewWidth;
        // For example, widths 22, 20, 20, 85, 60 in a view of 200: the last column spans 147 to
        // 207, so it overflows by 7, and the name shrinks to 78 so that column ends at 200. If the
        // name would fall under 50, it instead widens by viewWidth - start, pushing the cut column
        // to start at the edge.
        if (widths[nameIndex] - overflow >= MinNameColumnWidth)
            widths[nameIndex] -= overflow;
        else if (index > nameIndex)
            widths[nameIndex] += viewWidth - start;
        // A name column that is itself cut and cannot shrink keeps its width. For example, a view
        // of 100 gives an overflow of 47, and 85 - 47 = 38 is under 50.
        break;
    }
    return widths;
}
