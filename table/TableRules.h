#pragma once

#include "core/CGameLogic.h"
#include "core/GameMessages.h"
#include "core/GameScene.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

// The table's own rules: everything the protocol leaves to the server, in one place.
//
// Bidding: one round, chair after chair from the first bidder; 0 is a pass, a bid is one of
// 120, 110, 100, 90 and 80 and must be below the best so far; a bid of 80 ends the round at
// once. Any other value from the chair whose turn it is counts as a pass. The first bidder moves one chair on at
// every deal, redeals included. A round without a bid deals again; the third such deal in a
// row makes its first bidder the banker at 120.
//
// Play: the banker leads the first trick, the winner of a trick leads the next. A lead is a
// single, a pair or a tractor. A play beats the best play so far only with the same
// structure, all in one logic colour: the same colour and higher, or all trump over a plain
// colour. Trump order: big joker, small joker, trump-colour 7, other 7s, trump-colour 2,
// other 2s, then the trump colour A down to 3; plain colours A down to 3. A pair or a
// tractor ranks by its strongest pair; equal plays go to the earlier one.
//
// Settlement: the banker plays alone against three defenders. When a defender wins the
// last trick the buried bottom counts k times for the defenders, k being the number of
// cards led in that trick (1 single, 2 pair, 2m a tractor of m pairs); otherwise k is 0.
// The defenders' total D is their trick points plus k times the bottom's points; they win
// when D reaches the bid. The stake is (130 - bid) / 10: each defender wins or loses it,
// the banker the opposite three times over, so a hand's scores sum to zero.
//
// Time: the phase's limit runs for the chair to move; on expiry the server moves for it
// (a pass; the colour with the most plain cards, the highest colour among equals; burying
// the dealt bottom; the hint's play, after which a person is on auto-play). In play a
// person's client acts on its own clock first, so the server waits a short grace beyond
// the limit there. A round nobody bid in is dealt again after a short pause.
class TableRules {
public:
    static constexpr std::size_t kBottomCards = 8;
    static constexpr std::size_t kTableCards = 108;

    // The limits the scene carries. A person who opens the program and waits keeps the
    // window for ten minutes: the client closes it when the start clock runs out before
    // the first hand.
    static constexpr GameTimeLimits kTimeLimits{600, 20, 20, 60, 30};
    // The hands a table plays: no count, so that after a hand the start clock's expiry
    // starts the next hand instead of closing, and a player may leave between hands.
    static constexpr std::uint16_t kHandsRequired = kOpenEndedHands;
    static constexpr std::chrono::milliseconds kPlayGrace{2000};
    // The pause after a round nobody bid in before the new deal.
    static constexpr std::chrono::milliseconds kRedealPause{2000};

    static constexpr std::uint16_t NextChair(std::uint16_t chair) { return (chair + 1) % kGameChairCount; }

    // A bid that may stand after the best so far (none: kNoBid). Bids go in steps of ten.
    static constexpr std::uint16_t kNoBid = 0xFFFF;
    static constexpr std::uint16_t kBidStep = 10;
    static bool IsValidBid(std::uint16_t bid, std::uint16_t bestBid);

    // Rank of a card inside its logic colour; higher wins.
    static int CardRank(const CGameLogic& logic, CardByte card);
    // Rank of a play of one structure: its strongest card.
    static int PlayRank(const CGameLogic& logic, std::span<const CardByte> play);
    // Whether the play (sorted) beats the best play so far of a trick led with the lead.
    static bool Beats(const CGameLogic& logic, std::span<const CardByte> play, std::span<const CardByte> best,
                      std::span<const CardByte> lead);
    // The chair that wins a trick, from its plays indexed by chair and its leader.
    static std::uint16_t TrickWinner(const CGameLogic& logic, const std::array<CardList, kGameChairCount>& plays,
                                     std::uint16_t leader);

    static std::uint8_t BottomMultiplier(std::uint16_t lastTrickWinner, std::uint16_t banker,
                                         std::size_t lastLeadCount);
    static std::uint16_t DefendersTotal(const std::array<std::uint16_t, kGameChairCount>& caughtPoints,
                                        std::uint16_t banker, std::uint16_t bottomPoints, std::uint8_t multiplier);
    static std::int32_t Stake(std::uint16_t bid);
    static ChairScores HandScores(std::uint16_t banker, std::uint16_t bid, std::uint16_t defendersTotal);

    // What the server does for a chair whose time ran out.
    static std::uint8_t ExpiryTrumpColor(const CGameLogic& logic, std::span<const CardByte> hand);
    static CardList ExpiryPlay(const CGameLogic& logic, std::span<const CardByte> hand, std::span<const CardByte> lead);

    // Legality of a play for a chair holding the hand, leading or following the lead.
    static bool IsLegalPlay(const CGameLogic& logic, std::span<const CardByte> play, std::span<const CardByte> hand,
                            std::span<const CardByte> lead);

    static CardList Sorted(const CGameLogic& logic, std::span<const CardByte> cards);
    static bool HoldsAll(std::span<const CardByte> hand, std::span<const CardByte> cards);
    static std::uint16_t Points(std::span<const CardByte> cards);
};
