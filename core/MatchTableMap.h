#pragma once

#include "core/CGameTable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// The tables of the running match, by table id: one map for the process, made on first use
// and destroyed at exit; tables are kept from their first record on, across matches.
using MatchTableMap = std::map<std::uint16_t, std::unique_ptr<CGameTable>>;

MatchTableMap& GetMatchTableMap();
// The table with that id, made with its initial values when absent.
CGameTable& GetOrCreateGameTable(std::uint16_t tableId);
CGameTable* FindGameTable(std::uint16_t tableId);

// Reads a list of table records (the frame message's body): each item's u16 table id and
// record into its table, which is then handed to onTable. Throws CArchiveException for a
// list cut short or a refused record; the items before it stay applied.
void ReadMatchTables(CArchive& archive, const std::function<void(CGameTable&)>& onTable);
