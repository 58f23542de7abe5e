#pragma once

#include "core/TextNumberPair.h"

#include <cstdint>
#include <string>
#include <vector>

// What a replay says about its hand besides the records: times, room, players and the
// summary blob (a serialised ReplaySummary, kept as the bytes it is).
struct ReplayInfo {
    static constexpr std::uint16_t kNoChair = 0xFFFF;

    std::int64_t startTime = 0; // seconds since 1970 UTC
    std::int64_t endTime = 0;   // 0 until the settlement
    std::string roomName;       // UTF-8 here, GBK on file
    std::uint16_t reserved = 0xFFFF;
    std::uint16_t ownChair = kNoChair;
    std::vector<TextNumberPair> players; // per chair 0 to 3; an empty chair has no name and 0
    std::vector<std::uint8_t> summary;

    bool operator==(const ReplayInfo&) const = default;
};
