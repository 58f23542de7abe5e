#pragma once

#include "core/CArchive.h"

#include <cstdint>
#include <string>

// One team of a team match, as the server reports it in masked-field records: the key is
// the 32-bit team id; field 0 the score (shown signed), 1 the rank, 2 a value the client
// keeps, 3 the name. A record updates only the fields it carries.
class CMatchGameTeam {
public:
    static constexpr const char* UnknownTeamName = "未知战队";

    explicit CMatchGameTeam(std::uint32_t teamId);

    // Reads one masked-field record; throws CArchiveException for a record that ends
    // early, a field shorter than its type or a mask beyond the format.
    void ReadRecord(CArchive& archive);

    std::uint32_t GetTeamId() const { return m_dwTeamId; }
    const std::string& GetName() const { return m_strName; }
    std::uint16_t GetRank() const { return m_wRank; }
    std::int32_t GetScore() const { return static_cast<std::int32_t>(m_dwScore); }
    std::uint32_t GetValue2() const { return m_dwValue2; }

private:
    std::uint32_t m_dwTeamId;
    std::string m_strName = UnknownTeamName;
    std::uint16_t m_wRank = 0;
    std::uint32_t m_dwScore = 0;
    std::uint32_t m_dwValue2 = 0;
};
