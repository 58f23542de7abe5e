#pragma once

#include "core/CMatchGameTeam.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// The teams of a team match, by 32-bit team id: one map for the process, made on first use
// and destroyed at exit; a team is kept from its first record until a removal message.
using MatchTeamMap = std::map<std::uint32_t, std::unique_ptr<CMatchGameTeam>>;

MatchTeamMap& GetMatchTeamMap();
// The team with that id, made (named "未知战队") when absent.
CMatchGameTeam& GetOrCreateMatchGameTeam(std::uint32_t teamId);
CMatchGameTeam* FindMatchGameTeam(std::uint32_t teamId);
// Deletes the team; nothing when absent.
void RemoveMatchGameTeam(std::uint32_t teamId);

// Reads a list of team records (the frame message's body): each item's u32 team id and
// record into its team, which is then handed to onTeam. Throws CArchiveException for a
// list cut short or a refused record; the items before it stay applied.
void ReadMatchTeams(CArchive& archive, const std::function<void(CMatchGameTeam&)>& onTeam);
