#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The kernel's record of the room, copied whole by the main dialog. Texts are UTF-8, ended
// by a NUL unless they fill their field; read them with `RoomText`.
struct ServerAttribute {
    std::uint16_t wKindID;        // the game kind of the room
    std::uint16_t wServerID;      // room id
    std::uint16_t wServerType;    // 0 points, 2 gold eggs, 3 happy beans, 4 match
    std::uint16_t wChairCount;    // chairs per table
    char szServerName[32];        // the server's name, the game window's text
    char szRoomName[32];          // the room's name
    char szKindName[64];          // a further name the title shows between the two when set
    std::uint8_t cbReserved[196];
    std::uint32_t dwServerRule;   // the room flags below
};

inline constexpr std::uint16_t SERVER_TYPE_POINTS = 0;
inline constexpr std::uint16_t SERVER_TYPE_GOLD_EGGS = 2;
inline constexpr std::uint16_t SERVER_TYPE_HAPPY_BEANS = 3;
inline constexpr std::uint16_t SERVER_TYPE_MATCH = 4;

inline constexpr std::uint32_t SERVER_RULE_HIDE_USER_VALUES = 0x0100;
inline constexpr std::uint32_t SERVER_RULE_FORBID_KICK = 0x0200;
inline constexpr std::uint32_t SERVER_RULE_AUTO_TABLE = 0x1000;
inline constexpr std::uint32_t SERVER_RULE_AUTO_TABLE_EX = 0x4000;
inline constexpr std::uint32_t SERVER_RULE_REFUSE_CHAT = 0x8000;

static_assert(sizeof(ServerAttribute) == 336);
static_assert(offsetof(ServerAttribute, wServerID) == 2);
static_assert(offsetof(ServerAttribute, wServerType) == 4);
static_assert(offsetof(ServerAttribute, wChairCount) == 6);
static_assert(offsetof(ServerAttribute, szServerName) == 8);
static_assert(offsetof(ServerAttribute, szRoomName) == 40);
static_assert(offsetof(ServerAttribute, szKindName) == 72);
static_assert(offsetof(ServerAttribute, dwServerRule) == 332);

// A text field of the record up to its first NUL, never beyond the field: a peer may fill
// a field to the last byte.
template <std::size_t N>
std::string_view RoomText(const char (&field)[N])
{
    return {field, strnlen(field, N)};
}
