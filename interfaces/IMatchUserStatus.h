#pragma once

#include "interfaces/IUnknownEx.h"
#include "interfaces/ReservedSlot.h"

#include <cstdint>

inline constexpr GUID IID_IMatchUserStatus = GuidFromText("C85446FF-719F-46DA-8C80-2386ED47A3FC");

// Bits of a user's match status flags: playing the hands of his round, out of the match
// (finished or eliminated), his table done and waiting for the other tables.
inline constexpr std::uint32_t MATCH_USER_PLAYING = 0x01;
inline constexpr std::uint32_t MATCH_USER_OUT = 0x02;
inline constexpr std::uint32_t MATCH_USER_WAITING = 0x04;

// A user item's match state, asked for through the user item's query.
class IMatchUserStatus : public IUnknownEx {
public:
    MARDLE_RESERVED_SLOT(3)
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
    MARDLE_RESERVED_SLOT(17)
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
    virtual std::int32_t GetMatchValue() = 0;          // 32
    MARDLE_RESERVED_SLOT(33)
    MARDLE_RESERVED_SLOT(34)
    MARDLE_RESERVED_SLOT(35)
    MARDLE_RESERVED_SLOT(36)
    MARDLE_RESERVED_SLOT(37)
    MARDLE_RESERVED_SLOT(38)
    MARDLE_RESERVED_SLOT(39)
    virtual std::uint32_t GetMatchStatusFlags() = 0;   // 40

protected:
    ~IMatchUserStatus() = default;
};
