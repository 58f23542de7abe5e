#pragma once

#include "core/CMatchGameTeam.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// The teams of a team match, by 32-bit team id: one map for the process, made on first use
// and destroyed at exit; a team is kept from its first record until a removal message.
using MatchTeamMap = std::map<std::uint32_t, std::unique_ptr<CMatchGameTeam>>;

// The most teams the client keeps. Every team's row is in the side panel's list and the
// count is in the ranking band, and team ids come from the server unchecked: one message can
// name 8,191 ids. A team match with more teams than this is far beyond any the platform runs.
constexpr std::size_t kMaxMatchTeams = 4096;

MatchTeamMap& GetMatchTeamMap();
// The team with that id, made (named "未知战队") when absent.
CMatchGameTeam& GetOrCreateMatchGameTeam(std::uint32_t teamId);
CMatchGameTeam* FindMatchGameTeam(std::uint32_t teamId);
// Deletes the team; nothing when absent.
void RemoveMatchGameTeam(std::uint32_t teamId);

// Reads a list of team records (the frame message's body): each item's u32 team id and
// record into its team, which is then handed to onTeam. A new team is kept only once its
// record has been read, and only while fewer than kMaxMatchTeams are kept (an item for
// another new team is passed over). Throws CArchiveException for a list cut short or a
// refused record; the items before it stay applied.
void ReadMatchTeams(CArchive& archive, const std::function<void(CMatchGameTeam&)>& onTeam);
