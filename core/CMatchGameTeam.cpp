/*
 * Updates one team from masked-field records. MaskedFieldRecord::Read passes each carried field to
 * the lambda, which reads the score, rank, second value or name into its member, so a field the
 * record omits keeps its earlier value.
 */
#include "core/CMatchGameTeam.h"

#include "core/MaskedFieldRecord.h"

namespace {

enum TeamField : std::uint32_t { FieldScore = 0, FieldRank = 1, FieldValue2 = 2, FieldName = 3 };

} // namespace

CMatchGameTeam::CMatchGameTeam(std::uint32_t teamId) : m_dwTeamId(teamId)
{
}

void CMatchGameTeam::ReadRecord(CArchive& archive)
{
    MaskedFieldRecord::Read(archive, [this](std::uint32_t field, CArchive& bytes) {
        switch (field) {
        case FieldScore:
            bytes >> m_dwScore;
            break;
        case FieldRank:
            bytes >> m_wRank;
            break;
        case FieldValue2:
            bytes >> m_dwValue2;
            break;
        case FieldName: {
            std::string name;
            ArchiveReadStdString(bytes, name);
            m_strName = std::move(name);
            break;
        }
        // The lambda reads nothing for a field number past 3.
        default:
            break;
        }
    });
}
