/*
 * Keeps one table's fields up to date from masked-field records. MaskedFieldRecord::Read hands the
 * lambda each field the record carries, and the switch reads that field's bytes into its member,
 * so a field the record leaves out keeps its earlier value.
 */
#include "core/CGameTable.h"

#include "core/MaskedFieldRecord.h"

namespace {

enum TableField : std::uint32_t { FieldName = 0, FieldValue1 = 1, FieldValue2 = 2, FieldFirstSeat = 3 };

} // namespace

CGameTable::CGameTable(std::uint16_t tableId) : m_wTableId(tableId)
{
}

void CGameTable::ReadRecord(CArchive& archive)
{
    MaskedFieldRecord::Read(archive, [this](std::uint32_t field, CArchive& bytes) {
        switch (field) {
        case FieldName: {
            std::string name;
            ArchiveReadStdString(bytes, name);
            m_strName = std::move(name);
            break;
        }
        case FieldValue1:
            bytes >> m_wValue1;
            break;
        case FieldValue2:
            bytes >> m_cbValue2;
            break;
        default:
            // Fields 3 to 6 are seats 0 to 3, so field 5 is stored as seat 2; the lambda reads
            // nothing for any higher field.
            if (field >= FieldFirstSeat && field < FieldFirstSeat + m_SeatValues.size())
                bytes >> m_SeatValues[field - FieldFirstSeat];
            break;
        }
    });
}

std::uint32_t CGameTable::GetSeatValue(std::uint16_t seat) const
{
    return seat < m_SeatValues.size() ? m_SeatValues[seat] : 0;
}
