#pragma once

#include "interfaces/Guid.h"
#include "interfaces/ReservedSlot.h"
#include "interfaces/UserScoreRecord.h"

#include <cstdint>

inline constexpr std::int32_t MEMBER_ORDER_GUEST = -100;
inline constexpr std::int32_t MEMBER_ORDER_NONE = 0;
inline constexpr std::int32_t MEMBER_ORDER_PRIVILEGED = 256;

// Low four bits of the user status byte.
inline constexpr std::uint8_t US_READY = 3;
inline constexpr std::uint8_t US_PLAYING = 5;
inline constexpr std::uint8_t US_OFFLINE_FLAG = 0x10;

inline constexpr std::uint8_t GENDER_MALE = 1;
inline constexpr std::uint8_t GENDER_FEMALE = 2;
inline constexpr std::uint32_t CHAT_RIGHT_TALK = 0x01;

inline constexpr std::uint16_t INVALID_TABLE = 0xFFFF;
inline constexpr std::uint16_t INVALID_CHAIR = 0xFFFF;

// The kernel's record of one user. It is owned by the kernel: callers never release it.
// Slot 0 is the query; there is no reference counting.
class IClientUserItem {
public:
    // Slot 0: one of the user's match interfaces (IMatchUserStatus, IMatchUserItem). The
    // interface lives as long as the user item; it is handed out without a reference.
    virtual std::int32_t QueryInterface(const GUID& id, void** out) = 0;
    virtual std::uint32_t GetUserID() = 0;              // 1
    virtual const char* GetAccounts() = 0;              // 2
    virtual const char* GetNickName() = 0;              // 3
    virtual std::uint32_t GetDisplayID() = 0;           // 4: the id shown in the player list
    virtual std::uint32_t GetFaceID() = 0;              // 5
    virtual std::int32_t GetMemberOrder() = 0;          // 6
    virtual std::uint32_t GetCustomFaceKey() = 0;       // 7: 0 without a custom face
    virtual std::int64_t GetGoldEggs() = 0;             // 8
    virtual std::int64_t GetHappyBeans() = 0;           // 9
    MARDLE_RESERVED_SLOT(10)
    MARDLE_RESERVED_SLOT(11)
    MARDLE_RESERVED_SLOT(12)
    MARDLE_RESERVED_SLOT(13)
    MARDLE_RESERVED_SLOT(14)
    MARDLE_RESERVED_SLOT(15)
    MARDLE_RESERVED_SLOT(16)
    virtual const UserScoreRecord* GetUserScore() = 0;  // 17
    virtual std::uint16_t GetTableID() = 0;             // 18
    virtual std::uint16_t GetChairID() = 0;             // 19
    MARDLE_RESERVED_SLOT(20)
    virtual std::uint8_t GetUserStatus() = 0;           // 21
    virtual std::uint32_t GetRegionKey() = 0;           // 22
    virtual std::int32_t GetHistoryHeading() = 0;       // 23
    virtual std::uint8_t GetAllowLookon() = 0;          // 24: a watcher may see the cards
    virtual std::uint8_t GetAllowUserLookon() = 0;      // 25: the user lets others watch
    virtual std::uint8_t IsLookonMode() = 0;            // 26: the user only watches
    MARDLE_RESERVED_SLOT(27)
    MARDLE_RESERVED_SLOT(28)
    virtual std::uint32_t GetUserRank() = 0;            // 29
    // Our own operations after the platform's: the side panel reads them, the platform's
    // numbering has no place for them.
    virtual std::uint8_t GetGender() = 0;               // 30: 1 male, 2 female, else unknown
    virtual std::uint32_t GetChatRights() = 0;          // 31: bit 0 set when the user may chat

protected:
    ~IClientUserItem() = default;
};
