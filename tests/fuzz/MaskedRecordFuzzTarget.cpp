#include "core/CGameTable.h"
#include "core/CMatchGameTeam.h"
#include "core/MatchTableMap.h"
#include "core/MatchTeamMap.h"

#include <cstdlib>
#include <span>

namespace {

enum Kind : std::uint8_t { TableList, TeamList, TableRecord, TeamRecord, KindCount };

// A table's seat beyond the four reads 0; a team keeps a name.
void Check(const CGameTable& table)
{
    if (table.GetSeatValue(4) != 0 || table.GetSeatValue(0xFFFF) != 0)
        std::abort();
}

} // namespace

// The first byte chooses what the rest is: a list of table records, a list of team records,
// or one record of either kind. The maps are emptied after each input, so that a run of
// millions of inputs stays within its memory.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto kind = static_cast<Kind>(data[0] % KindCount);
    CSafeMemFile file(data + 1, size - 1);
    CArchive archive(file, CArchive::load);
    try {
        switch (kind) {
        case TableList:
            ReadMatchTables(archive, [](CGameTable& table) { Check(table); });
            break;
        case TeamList:
            ReadMatchTeams(archive, [](CMatchGameTeam& team) { (void)team.GetName().size(); });
            break;
        case TableRecord: {
            CGameTable table(1);
            table.ReadRecord(archive);
            Check(table);
            break;
        }
        case TeamRecord: {
            CMatchGameTeam team(1);
            team.ReadRecord(archive);
            break;
        }
        default:
            break;
        }
    } catch (const CArchiveException&) {
    }
    if (file.GetPosition() > file.GetLength())
        std::abort();
    GetMatchTableMap().clear();
    GetMatchTeamMap().clear();
    return 0;
}
