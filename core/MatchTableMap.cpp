/*
 * Keeps one process-wide map of game tables by 16-bit id, made on first use, and applies lists of
 * table records to it, creating each table the first time its id appears.
 */
#include "core/MatchTableMap.h"

#include "core/MaskedRecordList.h"

MatchTableMap& GetMatchTableMap()
{
    static MatchTableMap tables;
    return tables;
}

CGameTable& GetOrCreateGameTable(std::uint16_t tableId)
{
    // operator[] inserts an empty pointer for a new id, so the null test below decides whether the
    // table must be constructed.
    std::unique_ptr<CGameTable>& table = GetMatchTableMap()[tableId];
    if (table == nullptr)
        table = std::make_unique<CGameTable>(tableId);
    return *table;
}

CGameTable* FindGameTable(std::uint16_t tableId)
{
    const auto found = GetMatchTableMap().find(tableId);
    return found != GetMatchTableMap().end() ? found->second.get() : nullptr;
}

void ReadMatchTables(CArchive& archive, const std::function<void(CGameTable&)>& onTable)
{
    MaskedRecordList::Read(archive, [&onTable](CArchive& item) {
        std::uint16_t tableId = 0;
        item >> tableId;
        CGameTable& table = GetOrCreateGameTable(tableId);
        table.ReadRecord(item);
        onTable(table);
    });
}
