/*
 * Joins the room record's server, optional kind and room names with " - " and adds the table
 * number only for a present, seated user whom the room's rule does not hide.
 */
#include "game/FrameTitle.h"

#include "interfaces/IClientUserItem.h"

namespace FrameTitle {

namespace {

constexpr std::uint16_t NoTable = 0xFFFF;

} // namespace

std::string Build(const ServerAttribute& room, const LocalSeat& seat)
{
    std::string title(RoomText(room.szServerName));
    if (const std::string_view kind = RoomText(room.szKindName); !kind.empty())
        title.append(" - ").append(kind);
    title.append(" - ").append(RoomText(room.szRoomName));
    // Hiding needs all three: the room's hide rule, a known local user and a member order other
    // than the privileged one, so a privileged user still sees his table.
    const bool hidden = (room.dwServerRule & SERVER_RULE_HIDE_USER_VALUES) != 0 && seat.present
        && seat.memberOrder != MEMBER_ORDER_PRIVILEGED;
    if (!hidden && seat.present && seat.tableId != NoTable)
        title.append(" - 第 ").append(std::to_string(seat.tableId + 1)).append(" 桌");
    return title;
}

} // namespace FrameTitle
