/*
 * Supplies the team list's columns, cell texts and sort comparison as plain values for a list
 * widget. Compare puts the own team first, then compares the chosen column, swapping its two teams
 * for a descending sort instead of negating the result.
 */
#include "panels/TeamListValues.h"

#include "core/CMatchGameTeam.h"
#include "platform/GbkCodec.h"

#include <compare>

namespace {

// Maps the three-way result to -1, 0 or 1; for example, ranks 3 and 1 give 1.
template <typename Value>
int Order(const Value& first, const Value& second)
{
    const auto order = first <=> second;
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace

std::vector<ListColumn> TeamListValues::Columns()
{
    return {{TeamColumnLogo, "", ColumnAlign::Center, 30},
            {TeamColumnRank, "排名", ColumnAlign::Center, 50},
            {TeamColumnName, "战队", ColumnAlign::Center, 100},
            {TeamColumnScore, "积分", ColumnAlign::Center, 80}};
}

bool TeamListValues::ColumnShowsLogo(std::uint16_t columnId, int width)
{
    return columnId == TeamColumnLogo && width > 15;
}

std::string TeamListValues::ColumnText(const CMatchGameTeam& team, std::uint16_t columnId)
{
    // TeamColumnId has a text although Columns does not list it; TeamColumnBlank and
    // TeamColumnLogo fall to the default and give empty text.
    switch (columnId) {
    case TeamColumnId:
        return std::to_string(team.GetTeamId());
    case TeamColumnName:
        return team.GetName();
    case TeamColumnScore:
        return std::to_string(team.GetScore());
    case TeamColumnRank:
        return std::to_string(team.GetRank());
    default:
        return {};
    }
}

int TeamListValues::Compare(const CMatchGameTeam& first, const CMatchGameTeam& second, std::uint16_t columnId,
                            bool ascending, std::uint32_t ownTeamId)
{
    const bool firstOwn = ownTeamId != NoOwnTeam && first.GetTeamId() == ownTeamId;
    const bool secondOwn = ownTeamId != NoOwnTeam && second.GetTeamId() == ownTeamId;
    // When both teams or neither are the own team, the column decides; with NoOwnTeam neither is.
    if (firstOwn != secondOwn)
        return firstOwn ? -1 : 1;
    // Swapping the operands rather than negating keeps equal values at 0 in both directions.
    const CMatchGameTeam& a = ascending ? first : second;
    const CMatchGameTeam& b = ascending ? second : first;
    switch (columnId) {
    case TeamColumnId:
        return Order(a.GetTeamId(), b.GetTeamId());
    case TeamColumnName:
        return platform::GbkCodec::Compare(a.GetName(), b.GetName());
    case TeamColumnScore:
        return Order(a.GetScore(), b.GetScore());
    case TeamColumnRank:
        return Order(a.GetRank(), b.GetRank());
    default:
        return 0;
    }
}
