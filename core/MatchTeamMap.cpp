/*
 * Keeps one process-wide map of match teams by 32-bit id and applies lists of team records to it,
 * updating known teams and adding new ones only while the map holds fewer than kMaxMatchTeams.
 */
#include "core/MatchTeamMap.h"

#include "core/MaskedRecordList.h"

MatchTeamMap& GetMatchTeamMap()
{
    static MatchTeamMap teams;
    return teams;
}

CMatchGameTeam& GetOrCreateMatchGameTeam(std::uint32_t teamId)
{
    std::unique_ptr<CMatchGameTeam>& team = GetMatchTeamMap()[teamId];
    if (team == nullptr)
        team = std::make_unique<CMatchGameTeam>(teamId);
    return *team;
}

CMatchGameTeam* FindMatchGameTeam(std::uint32_t teamId)
{
    const auto found = GetMatchTeamMap().find(teamId);
    return found != GetMatchTeamMap().end() ? found->second.get() : nullptr;
}

void RemoveMatchGameTeam(std::uint32_t teamId)
{
    GetMatchTeamMap().erase(teamId);
}

void ReadMatchTeams(CArchive& archive, const std::function<void(CMatchGameTeam&)>& onTeam)
{
    MaskedRecordList::Read(archive, [&onTeam](CArchive& item) {
        std::uint32_t teamId = 0;
        item >> teamId;
        // A known team is updated even when the map is full; the cap limits only new ids.
        if (CMatchGameTeam* known = FindMatchGameTeam(teamId)) {
            known->ReadRecord(item);
            onTeam(*known);
            return;
        }
        if (GetMatchTeamMap().size() >= kMaxMatchTeams)
            return;
        // The new team is read while detached from the map, so a record that throws leaves no
        // half-read team behind.
        auto team = std::make_unique<CMatchGameTeam>(teamId);
        team->ReadRecord(item);
        CMatchGameTeam& kept = *GetMatchTeamMap().emplace(teamId, std::move(team)).first->second;
        onTeam(kept);
    });
}
