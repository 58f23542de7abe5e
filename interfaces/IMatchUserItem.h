/*
 * Declares a user's match record, which is obtained through the user item's query. After
 * IUnknownEx's three slots it places four operations at fixed slots 3, 17, 32 and 35.
 * MARDLE_RESERVED_SLOT fillers occupy every slot in between, so that each operation lands at its
 * numbered place. Adding or removing a filler shifts every later operation, which would break
 * calls made across the platform boundary.
 */
#pragma once

#include "interfaces/IUnknownEx.h"
#include "interfaces/ReservedSlot.h"
#include "interfaces/UserScoreRecord.h"

#include <cstdint>

inline constexpr GUID IID_IMatchUserItem = GuidFromText("EC8B7458-5CC0-4D9D-8051-81E8D4DFC56F");

// A user item's match record: name, score, rank and team, asked for through the user
// item's query.
class IMatchUserItem : public IUnknownEx {
public:
    virtual const char* GetMatchName() = 0;              // 3
    MARDLE_RESERVED_SLOT(4)
    MARDLE_RESERVED_SLOT(5)
    MARDLE_RESERVED_SLOT(6)
    MARDLE_RESERVED_SLOT(7)
    MARDLE_RESERVED_SLOT(8)
    MARDLE_RESERVED_SLOT(9)
    MARDLE_RESERVED_SLOT(10)
    MARDLE_RESERVED_SLOT(11)
    MARDLE_RESERVED_SLOT(12)
    MARDLE_RESERVED_SLOT(13)
    MARDLE_RESERVED_SLOT(14)
    MARDLE_RESERVED_SLOT(15)
    MARDLE_RESERVED_SLOT(16)
    virtual const UserScoreRecord* GetMatchScore() = 0;  // 17
    // GetMatchScore returns the same UserScoreRecord type that the user item returns from its own
    // slot 17.
    MARDLE_RESERVED_SLOT(18)
    MARDLE_RESERVED_SLOT(19)
    MARDLE_RESERVED_SLOT(20)
    MARDLE_RESERVED_SLOT(21)
    MARDLE_RESERVED_SLOT(22)
    MARDLE_RESERVED_SLOT(23)
    MARDLE_RESERVED_SLOT(24)
    MARDLE_RESERVED_SLOT(25)
    MARDLE_RESERVED_SLOT(26)
    MARDLE_RESERVED_SLOT(27)
    MARDLE_RESERVED_SLOT(28)
    MARDLE_RESERVED_SLOT(29)
    MARDLE_RESERVED_SLOT(30)
    MARDLE_RESERVED_SLOT(31)
    virtual std::uint32_t GetMatchRank() = 0;            // 32
    MARDLE_RESERVED_SLOT(33)
    MARDLE_RESERVED_SLOT(34)
    virtual std::uint32_t GetTeamID() = 0;               // 35

protected:
    ~IMatchUserItem() = default;
};
