#pragma once

#include "interfaces/ServerAttribute.h"

#include <cstdint>
#include <string>

// The game window's title in its top band, from the room record and the local user.
namespace FrameTitle {

// Who the title is for: whether the kernel knows the local user, his member order and
// his table (0xFFFF when he sits at none).
struct LocalSeat {
    bool present = false;
    std::int32_t memberOrder = 0;
    std::uint16_t tableId = 0xFFFF;
};

// "server - room", or "server - kind - room" when the record names a kind, followed by
// " - 第 n 桌" for a seated local user unless the room hides that from him.
std::string Build(const ServerAttribute& room, const LocalSeat& seat);

} // namespace FrameTitle
