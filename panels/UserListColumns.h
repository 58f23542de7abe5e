#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The column ids of the player list: the key of a column's text and of its sort order.
enum UserColumn : std::uint16_t {
    ColumnDisplayId = 1,
    ColumnFace = 5,
    ColumnMemberLevel = 6,
    ColumnName = 8,
    ColumnStatus = 100,
    ColumnTable = 101,
    ColumnWins = 200,
    ColumnLosses = 201,
    ColumnDraws = 202,
    ColumnFlees = 203,
    ColumnWinRate = 205,
    ColumnFleeRate = 208,
    ColumnGoldEggs = 211,
    ColumnScore = 212,
    ColumnTotalGames = 213,
    ColumnLevelName = 214,
    ColumnHappyBeans = 215,
    ColumnWatching = 216,
    ColumnMatchRank = 350,
    ColumnMatchScore = 351,
};

enum class ColumnAlign { Left, Center };

struct ListColumn {
    std::uint16_t id;
    std::string header;
    ColumnAlign align;
    int width;
};

// The player list's columns for a room kind, with its sort behaviour.
struct UserListLayout {
    std::vector<ListColumn> columns;
    std::uint16_t sortKey = ColumnMemberLevel;
    int sortDelayMs = 0;
    std::string rankPlaceholder;
};

UserListLayout UserListLayoutFor(std::uint16_t serverType);

// Whether a picture column `width` pixels wide shows its picture: the member level's (21
// wide) when wider than 20, the status's and the face's (16 wide) when wider than 15.
bool ColumnShowsPicture(std::uint16_t columnId, int width);

// The narrowest the name column is made to fit the view.
inline constexpr int MinNameColumnWidth = 50;

// The columns' widths in a view `viewWidth` pixels wide: the layout's widths, except that the
// name column gives way so that no column is cut by the view's edge — the column the edge
// falls into ends at the edge when the name stays at least MinNameColumnWidth wide, else
// the name widens so that column starts there. Columns past the edge are scrolled to.
std::vector<int> FitColumnWidths(const std::vector<ListColumn>& columns, int viewWidth);
