#pragma once

#include "core/CArchive.h"

#include <array>
#include <cstdint>
#include <string>

// One table of the running match, as the server reports it in masked-field records: the
// key is the table id; field 0 the name, 1 and 2 values the client keeps, 3 to 6 the four
// seat values, of which seat 0's is the number of hand cards still to play there (0: the
// table has finished). A record updates only the fields it carries.
class CGameTable {
public:
    explicit CGameTable(std::uint16_t tableId);

    // Reads one masked-field record; throws CArchiveException for a record that ends
    // early, a field shorter than its type or a mask beyond the format.
    void ReadRecord(CArchive& archive);

    std::uint16_t GetTableId() const { return m_wTableId; }
    const std::string& GetName() const { return m_strName; }
    std::uint16_t GetValue1() const { return m_wValue1; }
    std::uint8_t GetValue2() const { return m_cbValue2; }
    // Seats 0 to 3; 0 for any other seat.
    std::uint32_t GetSeatValue(std::uint16_t seat) const;
    std::uint32_t GetExtra() const { return m_dwExtra; }

private:
    std::uint16_t m_wTableId;
    std::string m_strName;
    std::uint16_t m_wValue1 = 1;
    std::uint8_t m_cbValue2 = 1;
    std::array<std::uint32_t, 4> m_SeatValues{};
    std::uint32_t m_dwExtra = 0;
};
