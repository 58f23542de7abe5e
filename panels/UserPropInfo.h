#pragma once

#include <cstdint>

// What the local user owns of one prop: a count for a counted prop, an expiry time (seconds
// since 1970) for a timed one.
class UserPropInfo {
public:
    // The kernel's count is signed: nothing below 1 is owned, and no more than 65535 is
    // ever shown.
    static constexpr std::uint32_t MaxShownCount = 65535;

    std::uint32_t id = 0;
    std::int32_t count = 0;
    std::int64_t expiry = 0;

    // The count to show and act on: 0 when none is owned.
    std::uint32_t OwnedCount() const
    {
        return count <= 0 ? 0 : (static_cast<std::uint32_t>(count) > MaxShownCount ? MaxShownCount
                                                                                    : static_cast<std::uint32_t>(count));
    }
    std::int64_t GetExpiry() const { return expiry; }
};
