#pragma once

#include "core/CGameLogic.h"
#include "core/OutCardResult.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The lowest selection the follow check accepts, for a hand that holds more cards of the
// led colour than were led (with fewer, the whole colour plus the lowest others is the
// only sensible play and is always accepted).
//
// Lower means, reading both selections from their highest card down in table order
// (CGameLogic::GetSortValue), the first card that differs is lower. No two card bytes
// share a sort value, so the order is total and the answer deterministic; a selection
// that another one beats card for card is never chosen.
//
// Whether the check accepts a selection of the led colour depends only on the pairs it
// holds whole; its other cards cannot form a pair. So the search walks the sets of the
// colour's pairs (none smaller than CGameLogic::PairsToFollow), fills each set with the
// lowest cards that add no pair, and keeps the lowest filled set the check accepts. The walk is complete up to kMaxPairSets sets,
// which covers every hand of the game (at most 16 pairs in one colour).
class LowestFollowSearch {
public:
    static constexpr std::size_t kMaxPairSets = std::size_t{1} << 16;

    // All lists sorted with CGameLogic::SortCards. False, leaving result alone, when the
    // hand does not hold more cards of the led colour than were led or no selection is accepted.
    static bool Find(const CGameLogic& logic, const CardByte* hand, std::size_t handCount, const CardByte* led,
                     std::size_t ledCount, OutCardResult& result);

private:
    using Marks = std::array<bool, CGameLogic::kMaxCards>;

    LowestFollowSearch(const CGameLogic& logic, const CardByte* hand, std::size_t handCount, const CardByte* led,
                       std::size_t ledCount);

    bool Run(OutCardResult& result);
    void FindPairs();
    // Marks the chosen pairs and the lowest cards that make no further pair; false when
    // the colour has too few such cards.
    bool Fill(const std::size_t* chosen, std::size_t chosenCount, Marks& marks) const;
    bool IsLower(const Marks& candidate, const Marks& than) const;
    bool IsAccepted(const Marks& marks) const;
    std::size_t Collect(const Marks& marks, CardByte* out) const;

    const CGameLogic& m_logic;
    const CardByte* m_hand;
    std::size_t m_handCount;
    const CardByte* m_led;
    std::size_t m_ledCount;
    std::array<CardByte, CGameLogic::kMaxCards> m_colorCards{};
    std::size_t m_colorCount = 0;
    // Position in the colour of the first card of each pair, the lowest pair first.
    std::array<std::size_t, CGameLogic::kMaxCards / 2> m_pairAt{};
    std::size_t m_pairCount = 0;
};
