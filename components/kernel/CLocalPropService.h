#pragma once

#include "components/kernel/LocalGifts.h"

#include <array>
#include <cstdint>
#include <span>

class IKernelTestFeed;

// The platform's prop service as the local table offers it: once the local user is in, the
// definitions of the four gifts and then a few of each owned; a use of a gift costs one of
// them and shows its effect to the table. Everything goes to the client through the kernel's
// ordinary queue of events.
class CLocalPropService {
public:
    CLocalPropService(IKernelTestFeed& feed, std::uint32_t localUserId);

    // The definitions first, then what the local user owns.
    void Start();
    // A prop-use body (prop id, target user id): the count of the prop less one, then the
    // gift from the local user to the target. False (nothing changes) for a body cut short,
    // a prop not offered or none left.
    bool OnPropMessage(std::span<const std::uint8_t> body);
    std::int32_t OwnedCount(std::uint32_t propId) const;

private:
    IKernelTestFeed& feed_;
    std::uint32_t localUserId_;
    std::array<std::int32_t, LocalGifts.size()> owned_{};
};
