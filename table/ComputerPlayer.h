#pragma once

#include "core/CGameLogic.h"
#include "core/GameMessages.h"

#include <array>
#include <cstdint>
#include <vector>

// What one chair knows when it must move: its own hand and what is open on the table.
struct PlayerView {
    const CGameLogic* logic = nullptr;  // pack count and trump colour of the hand
    std::uint16_t chair = kNoChair;
    CardList hand;                      // in the server's order
    std::uint16_t banker = kNoChair;
    std::uint16_t bestBid = 0xFFFF;     // none yet
    std::uint16_t trickLeader = kNoChair;
    std::array<CardList, kGameChairCount> trick{};  // this trick's plays so far, by chair
};

// A computer player's choices, the same for the same view: bids from the strength of the
// hand, names the colour it holds longest and strongest, buries low plain cards and keeps
// points safe, leads tractors and strong pairs, gives points to a winning partner, wins a
// trick cheaply when it is worth it and otherwise follows low.
class ComputerPlayer {
public:
    static std::uint16_t ChooseBid(const PlayerView& view);
    static std::uint8_t ChooseTrumpColor(const PlayerView& view);
    // Positions in the hand (server order) of the cards to bury.
    static std::vector<std::uint8_t> ChooseBuryPositions(const PlayerView& view);
    static CardList ChoosePlay(const PlayerView& view);
};
