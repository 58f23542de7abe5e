#pragma once

#include "core/CardByte.h"
#include "core/GameMessages.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The game dialog's own record of the table and the hand, kept as one value so that the
// resets say field by field what they keep, and so that a dropped message can be shown to
// have left all of it as it was.
struct GameDialogState {
    static constexpr std::uint16_t kNoBid = 0xFFFF;

    using ChairCards = std::array<std::array<CardByte, kCardRowCapacity>, kGameChairCount>;
    using ChairCounts = std::array<std::uint16_t, kGameChairCount>;

    // Seconds each step of a hand may take.
    struct TimeLimits {
        std::uint16_t start = 30;
        std::uint16_t callScore = 10;
        std::uint16_t chooseTrump = 10;
        std::uint16_t bury = 60;
        std::uint16_t outCard = 30;
        friend bool operator==(const TimeLimits&, const TimeLimits&) = default;
    };

    bool sceneReceived = false;
    std::uint16_t bankerUser = kNoChair;
    std::uint16_t currentUser = kNoChair;
    std::uint8_t trumpColor = 0;
    std::uint16_t firstBidder = kNoChair;
    std::uint16_t bestBidder = kNoChair;
    std::uint16_t bestBid = kNoBid;
    ChairCards handCards{};            // as shown: sorted by the card rules
    ChairCounts handCounts{};
    ChairCards serverHandCards{};      // as dealt: burying sends positions in this order
    ChairCounts serverHandCounts{};
    std::uint16_t trickLeader = kNoChair;
    ChairCounts trickCounts{};
    ChairCards trickCards{};
    ChairCounts lastTrickCounts{};
    ChairCards lastTrickCards{};
    std::array<CardByte, kBottomCapacity> bottomCards{};
    std::uint16_t bottomCount = 0;
    std::uint16_t dealStep = 0;        // cards the deal animation has shown, 0..25
    std::vector<std::uint16_t> matchTables;
    bool autoPlay = false;             // the own chair is in auto-play
    bool keepSeat = false;
    std::uint16_t timeoutCount = 0;    // own play-clock time-outs in this hand
    std::string gameFolder;
    std::uint32_t closeRequestCount = 0;
    std::uint8_t passedDeals = 0;      // deals in a row in which nobody bid
    bool manualStart = true;           // players start a hand with the start button
    bool matchMode = false;
    std::uint16_t handsPlayed = 0;
    std::uint16_t handsRequired = 1;
    TimeLimits timeLimits{};
    bool autoActivate = true;          // bring the window to the front on the own turn
    std::uint32_t chatSendColor = 0;   // colour of the chat lines this dialog sends
    std::string sessionKey;
    std::uint16_t clockChair = kNoChair; // whose seat clock runs
    bool clockExpired = false;         // the running clock's expiry was handled
    bool concealSent = false;          // the own bury went to the server this hand
    bool matchContinuationDue = false; // a hand was settled and the match has not gone on yet

    friend bool operator==(const GameDialogState&, const GameDialogState&) = default;
};
