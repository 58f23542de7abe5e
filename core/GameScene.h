#pragma once

#include "core/GameMessages.h"

#include <array>
#include <cstdint>
#include <optional>

// Game statuses of a table; the scene's body is selected by them.
inline constexpr std::uint8_t GAME_STATUS_FREE = 0;
inline constexpr std::uint8_t GAME_STATUS_CALL_SCORE = 101;
inline constexpr std::uint8_t GAME_STATUS_CALL_COLOR = 102;
inline constexpr std::uint8_t GAME_STATUS_SEND_CONCEAL = 103;
inline constexpr std::uint8_t GAME_STATUS_PLAY = 104;

// The five time limits, in seconds, in the order the scene carries them.
struct GameTimeLimits {
    std::uint16_t start = 30;
    std::uint16_t callScore = 10;
    std::uint16_t callColor = 10;
    std::uint16_t sendConceal = 60;
    std::uint16_t outCard = 30;
    friend bool operator==(const GameTimeLimits&, const GameTimeLimits&) = default;
};

// The table's state in one body, sent when a client sits down, reconnects or must be
// brought back in step. The status is not part of the body: it travels beside it. Fields
// a status does not carry keep their defaults.
struct GameScene {
    std::uint8_t status = GAME_STATUS_FREE;
    GameTimeLimits timeLimits{};
    std::uint8_t packCount = 2;
    std::array<CardList, kGameChairCount> signalCards{};

    // Statuses 101 to 104. A hand's cards travel only when its count is 1 to 60; a
    // client that is not shown a hand still gets its count.
    std::array<std::uint8_t, kGameChairCount> trustee{};
    std::array<std::uint16_t, kGameChairCount> handCounts{};
    std::array<CardList, kGameChairCount> hands{};

    // Status 101.
    std::uint16_t firstBidder = kNoChair;
    std::uint16_t bestBidChair = kNoChair;
    std::uint16_t currentBidder = kNoChair;
    std::array<std::uint16_t, kGameChairCount> bids{};
    std::optional<std::uint8_t> passedDeals{};

    // Statuses 102 to 104.
    std::uint16_t banker = kNoChair;
    std::uint16_t bid = 0;
    // Statuses 103 and 104.
    std::uint8_t trumpColor = 0;
    // Status 104.
    CardList buriedCards{};
    std::array<CardList, kGameChairCount> trickCards{};
    std::uint16_t trickLeader = kNoChair;
    std::uint16_t currentChair = kNoChair;
    std::array<std::uint16_t, kGameChairCount> caughtPoints{};

    // Statuses 101 to 104: seconds already gone of the phase's limit. The word is an
    // optional tail; when present and not 0 it is the one that counts.
    std::uint8_t elapsedByte = 0;
    std::optional<std::uint16_t> elapsedWord{};

    friend bool operator==(const GameScene&, const GameScene&) = default;
};

// How far a scene's body was read, part by part in the body's order (the bidding and the
// banker are the alternatives of one place). A read that stops, on a body cut short or on
// a count the reader refuses, leaves whole in the record the parts before the one it
// stopped in, and of a part read chair by chair the chairs before it.
struct GameSceneProgress {
    enum class Part : std::uint8_t {
        TimeLimits,
        PackCount,
        SignalCards,
        Hands,
        Bidding,
        Banker = Bidding,
        TrumpColor,
        BuriedCards,
        Tricks,
        TrickTurn,
        CaughtPoints,
        Elapsed,
        Whole
    };

    Part reached = Part::TimeLimits; // the first part not read whole
    std::uint16_t chairs = 0;        // of that part, the chairs read whole

    bool Has(Part part) const { return reached > part; }
    bool Has(Part part, std::uint16_t chair) const { return Has(part) || (reached == part && chair < chairs); }
};
