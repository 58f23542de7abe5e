#pragma once

#include "panels/UserListColumns.h"

#include <cstdint>
#include <string>
#include <vector>

class CMatchGameTeam;

// The column ids of the team list.
enum TeamColumn : std::uint16_t {
    TeamColumnId = 400,
    TeamColumnName = 401,
    TeamColumnScore = 408,
    TeamColumnRank = 409,
    TeamColumnBlank = 410,
    TeamColumnLogo = 411,
};

// The team list's columns, texts and order, without widgets.
class TeamListValues {
public:
    // Logo, rank, team and score, all centred; the list sorts by its second column, the rank,
    // ascending.
    static std::vector<ListColumn> Columns();
    static constexpr int InitialSortColumn = 1;
    // The own team is the own user's (his match record's team id); 0 is none.
    static constexpr std::uint32_t NoOwnTeam = 0;

    // Whether a column `width` pixels wide shows the team's logo (16 wide): the logo column
    // when wider than 15.
    static bool ColumnShowsLogo(std::uint16_t columnId, int width);

    // The text of a column; empty for the logo and any other column.
    static std::string ColumnText(const CMatchGameTeam& team, std::uint16_t columnId);

    // A strict weak order: negative when the first team goes first, 0 for equal values.
    // The own team goes first whatever the column and direction; then the column's value,
    // descending swapping the two teams. Values are compared, never subtracted; names by their
    // GBK bytes.
    static int Compare(const CMatchGameTeam& first, const CMatchGameTeam& second, std::uint16_t columnId,
                       bool ascending, std::uint32_t ownTeamId);
};
