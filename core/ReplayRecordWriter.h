#pragma once

#include "core/CardByte.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The bytes of each kind of replay record: the 16-bit sub-command of the game message,
// then the body the replay keeps for it. Deal, bid, trump, bottom, bury and trick records
// are built by the client; card plays and the settlement keep the body as received.
class ReplayRecordWriter {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Cards = std::span<const CardByte>;

    // Hands of chairs 0 to 3 and the bottom as the client holds them.
    struct Deal {
        std::array<Cards, 4> hands;
        Cards bottom;
    };

    static Bytes Start(std::uint16_t firstBidder, std::uint16_t handsPlayed, std::uint8_t packCount);
    static Bytes SendCard(const Deal& deal);
    // A pass is bid 0.
    static Bytes CallScore(std::uint16_t chair, std::uint16_t bid);
    static Bytes TrumpColor(std::uint8_t trump);
    static Bytes BankerBottom(std::uint16_t banker, Cards bottom);
    static Bytes Bury(Cards buried);
    static Bytes OutCard(std::span<const std::uint8_t> receivedBody);
    static Bytes GameEnd(std::span<const std::uint8_t> receivedBody);
    static Bytes TrickEnd(std::uint16_t winner);
};
