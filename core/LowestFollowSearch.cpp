/*
 * Finds the lowest follow the game logic accepts. It gathers the led colour's cards, finds where
 * its pairs sit, lowest pair first, and walks the sets of pair indices from the follow rule's
 * minimum size up to what the led count allows. Fill completes each set with the lowest cards that
 * form no pair, and IsLower compares it with the best so far. Only a set that would beat the best
 * goes to the follow check. Positions index the colour's cards, highest first, and Collect turns a
 * mark set back into cards.
 */
#include "core/LowestFollowSearch.h"

#include "core/SameCardsResult.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kPairSize = 2;

// Steps to the next set of indices in lexicographic order; false after the last.
bool NextCombination(std::size_t* picked, std::size_t size, std::size_t bound)
{
    for (std::size_t index = size; index > 0; --index) {
        // The last slot may reach bound - 1 and each earlier slot one less than the slot after it.
        // For size 2 and bound 4 the sets run {0,1}, {0,2}, {0,3}, {1,2}, {1,3}, {2,3}, then
        // false.
        if (picked[index - 1] < bound - size + index - 1) {
            ++picked[index - 1];
            for (std::size_t later = index; later < size; ++later)
                picked[later] = picked[later - 1] + 1;
            return true;
        }
    }
    return false;
}

} // namespace

bool LowestFollowSearch::Find(const CGameLogic& logic, const CardByte* hand, std::size_t handCount,
                              const CardByte* led, std::size_t ledCount, OutCardResult& result)
{
    // A led count of 0 is refused because the constructor reads led[0], and every working array
    // holds at most kMaxCards cards.
    if (ledCount == 0 || ledCount > CGameLogic::kMaxCards || handCount > CGameLogic::kMaxCards)
        return false;
    return LowestFollowSearch(logic, hand, handCount, led, ledCount).Run(result);
}

LowestFollowSearch::LowestFollowSearch(const CGameLogic& logic, const CardByte* hand, std::size_t handCount,
                                       const CardByte* led, std::size_t ledCount)
    : m_logic(logic), m_hand(hand), m_handCount(handCount), m_led(led), m_ledCount(ledCount)
{
    m_colorCount = m_logic.GetColorCards(hand, handCount, m_logic.GetLogicColor(led[0]), m_colorCards.data());
}

bool LowestFollowSearch::Run(OutCardResult& result)
{
    if (m_colorCount <= m_ledCount)
        return false;
    FindPairs();
    Marks best{};
    bool found = false;
    std::size_t visited = 0;
    std::array<std::size_t, CGameLogic::kMaxCards / kPairSize> picked{};
    // A set cannot hold more pairs than the colour has, or than half the led cards. When fewest is
    // above largest, no set is tried and the search returns false.
    const std::size_t largest = std::min(m_pairCount, m_ledCount / kPairSize);
    // Fewer pairs than the follow rule asks for are refused whatever else the set holds.
    const std::size_t fewest = CGameLogic::PairsToFollow(m_led, m_ledCount, m_colorCards.data(), m_colorCount);
    // visited counts candidates across all sizes, so kMaxPairSets bounds the whole walk rather
    // than each size.
    for (std::size_t size = fewest; size <= largest && visited < kMaxPairSets; ++size) {
        for (std::size_t index = 0; index < size; ++index)
            picked[index] = index;
        do {
            Marks candidate{};
            // The comparison runs before the follow check, so only sets that beat the current best
            // are checked. While nothing is found yet, the first accepted set is taken.
            if (Fill(picked.data(), size, candidate) && (!found || IsLower(candidate, best)) &&
                IsAccepted(candidate)) {
                best = candidate;
                found = true;
            }
        } while (++visited < kMaxPairSets && NextCombination(picked.data(), size, m_pairCount));
    }
    if (!found)
        return false;
    result = OutCardResult{};
    result.cardCount = static_cast<std::uint8_t>(Collect(best, result.cards));
    return true;
}

void LowestFollowSearch::FindPairs()
{
    SameCardsResult pairs;
    CGameLogic::FindSameCards(m_colorCards.data(), m_colorCount, kPairSize, pairs);
    m_pairCount = pairs.groupCount;
    // Pairs are found highest first; the walk wants them lowest first.
    std::size_t from = 0;
    for (std::size_t group = 0; group < m_pairCount; ++group) {
        const CardByte card = pairs.cards[group * kPairSize];
        CardByte* end = m_colorCards.data() + m_colorCount;
        const std::size_t at = static_cast<std::size_t>(std::find(m_colorCards.data() + from, end, card) -
                                                        m_colorCards.data());
        // Groups and positions both run highest first, so storing at the mirrored slot puts the
        // lowest pair first. Starting the next find past this pair's two cards keeps them from
        // matching again. For A A K Q Q, the aces at 0 go to slot 1 and the queens at 3 to slot 0.
        m_pairAt[m_pairCount - 1 - group] = at;
        from = at + kPairSize;
    }
}

bool LowestFollowSearch::Fill(const std::size_t* chosen, std::size_t chosenCount, Marks& marks) const
{
    for (std::size_t index = 0; index < chosenCount; ++index) {
        marks[m_pairAt[chosen[index]]] = true;
        marks[m_pairAt[chosen[index]] + 1] = true;
    }
    std::size_t wanted = m_ledCount - chosenCount * kPairSize;
    // Walking up from the last position takes the lowest cards first. A card is skipped when its
    // lower twin is already marked, so an unchosen pair gives at most one card. For A A K Q Q with
    // the aces chosen and four cards led, Q at 4 and K at 2 are taken and Q at 3 is skipped.
    for (std::size_t position = m_colorCount; position > 0 && wanted > 0; --position) {
        const std::size_t at = position - 1;
        const bool twinTaken = at + 1 < m_colorCount && m_colorCards[at + 1] == m_colorCards[at] && marks[at + 1];
        if (marks[at] || twinTaken)
            continue;
        marks[at] = true;
        --wanted;
    }
    return wanted == 0;
}

bool LowestFollowSearch::IsLower(const Marks& candidate, const Marks& than) const
{
    std::size_t a = 0;
    std::size_t b = 0;
    for (;;) {
        while (a < m_colorCount && !candidate[a])
            ++a;
        while (b < m_colorCount && !than[b])
            ++b;
        // Both selections hold ledCount cards, so running out means every card matched and the
        // candidate is not strictly lower.
        if (a == m_colorCount || b == m_colorCount)
            return false;
        const std::uint8_t valueA = m_logic.GetSortValue(m_colorCards[a]);
        const std::uint8_t valueB = m_logic.GetSortValue(m_colorCards[b]);
        if (valueA != valueB)
            return valueA < valueB;
        ++a;
        ++b;
    }
}

bool LowestFollowSearch::IsAccepted(const Marks& marks) const
{
    std::array<CardByte, CGameLogic::kMaxCards> selection{};
    const std::size_t count = Collect(marks, selection.data());
    return m_logic.CheckFollowCards(selection.data(), count, m_led, m_ledCount, m_hand, m_handCount);
}

std::size_t LowestFollowSearch::Collect(const Marks& marks, CardByte* out) const
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < m_colorCount; ++at) {
        if (marks[at])
            out[count++] = m_colorCards[at];
    }
    return count;
}
