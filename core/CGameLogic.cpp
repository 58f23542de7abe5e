/*
 * Applies the card rules of a trick game with trumps: which cards count as trump, how hands sort,
 * how pairs and tractors (runs of consecutive pairs) are found, whether a follow is legal, and
 * which cards to propose. SetPackCount and SetTrumpColor set the state that GetLogicColor,
 * GetSortValue and GetSequenceValue read, and UpdateColorWeights refreshes the weights after each
 * trump change. FindSameCards feeds FindTractors; both feed AnalyseStructure and CheckFollowCards;
 * SearchOutCards builds a proposal from these and checks it with CheckFollowCards before returning
 * it. Card lists are plain arrays capped at kMaxCards, and most scans expect equal cards to sit
 * next to each other.
 */
#include "core/CGameLogic.h"

#include "core/LowestFollowSearch.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

constexpr std::uint8_t kPairSize = 2;
// An ace ranks as 14 so that it sorts and chains above the king (13).
constexpr std::uint8_t kAceHigh = 14;
constexpr std::uint8_t kSeven = 7;

using CardBuffer = std::array<CardByte, CGameLogic::kMaxCards>;

std::uint8_t AceHigh(std::uint8_t value)
{
    return value == 1 ? kAceHigh : value;
}

// Copies at most the room left in the result; cards beyond its capacity are dropped without
// notice.
void Append(OutCardResult& result, const CardByte* cards, std::size_t count)
{
    const std::size_t room = OutCardResult::kCapacity - result.cardCount;
    const std::size_t taken = std::min(count, room);
    std::copy_n(cards, taken, result.cards + result.cardCount);
    result.cardCount = static_cast<std::uint8_t>(result.cardCount + taken);
}

// Calls visit(entryPosition, entryCards, entryCardCount) for every tractor entry that
// lies whole inside the entry area.
template <typename Visit>
void ForEachTractor(const TractorResult& tractors, Visit visit)
{
    // Each entry is laid out as [pair count, group size, cards...], so an entry of 3 and 2 spans 2
    // + 6 = 8 bytes and the next entry begins 8 later.
    std::size_t position = 0;
    for (std::size_t index = 0; index < tractors.tractorCount; ++index) {
        // The walk stops at the first entry that would run past the area, skipping that entry and
        // all after it.
        if (position + 2 > TractorResult::kEntryCapacity)
            return;
        const std::size_t cardCount = std::size_t{tractors.entries[position]} * tractors.entries[position + 1];
        if (position + 2 + cardCount > TractorResult::kEntryCapacity)
            return;
        visit(position, tractors.entries + position + 2, cardCount);
        position += 2 + cardCount;
    }
}

// Concatenates all tractor cards into `out`, which must hold kMaxCards; the total is clamped to
// that size.
std::size_t CollectTractorCards(const TractorResult& tractors, CardByte* out)
{
    std::size_t count = 0;
    ForEachTractor(tractors, [&](std::size_t, const CardByte* cards, std::size_t cardCount) {
        const std::size_t taken = std::min(cardCount, CGameLogic::kMaxCards - count);
        std::copy_n(cards, taken, out + count);
        count += taken;
    });
    return count;
}

// Highest key first, equal keys by the higher card byte; lists above the limit stay as they are.
template <typename Key>
void SortDescending(CardByte* cards, std::size_t count, Key key)
{
    if (count > CGameLogic::kMaxCards)
        return;
    // With the key in the high byte and the card byte in the low byte, one sort orders by both:
    // key 30 and card 0x21 give 0x1E21.
    std::array<std::uint16_t, CGameLogic::kMaxCards> keyed{};
    for (std::size_t index = 0; index < count; ++index)
        keyed[index] = static_cast<std::uint16_t>(key(cards[index]) << 8 | cards[index]);
    std::sort(keyed.begin(), keyed.begin() + count, std::greater<>());
    for (std::size_t index = 0; index < count; ++index)
        cards[index] = static_cast<CardByte>(keyed[index] & 0xFF);
}

// Removes cards known to be in the list and returns the new count.
std::size_t RemoveFrom(CardByte* cards, std::size_t count, const CardByte* removed, std::size_t removedCount)
{
    // RemoveCards changes nothing when any card is absent, and in that case the count stays as it
    // was.
    return CGameLogic::RemoveCards(removed, removedCount, cards, count) ? count - removedCount : count;
}

} // namespace

CGameLogic::CGameLogic()
{
    // Starts with the weights of a game without a trump colour.
    UpdateColorWeights();
}

CGameLogic::~CGameLogic() = default;

void CGameLogic::SetPackCount(std::uint8_t packCount)
{
    // Other pack counts are ignored. One pack gives 6 bottom cards and (54 − 6) / 4 = 12 each; two
    // packs give 8 bottom cards and (108 − 8) / 4 = 25 each.
    if (packCount != 1 && packCount != 2)
        return;
    m_packCount = packCount;
    m_bottomCardCount = packCount % 2 == 1 ? 6 : 8;
    m_cardsPerPlayer = static_cast<std::uint8_t>((54 * packCount - m_bottomCardCount) / 4);
}

void CGameLogic::Reset()
{
    // The pack count becomes 2, but the per-player and bottom counts become 0; only SetPackCount
    // derives them again.
    m_packCount = 2;
    m_cardsPerPlayer = 0;
    m_bottomCardCount = 0;
    m_trumpColor = 0;
    UpdateColorWeights();
}

bool CGameLogic::SetTrumpColor(std::uint8_t color)
{
    // 0 clears the trump colour; a value above kColorTrump is refused and leaves the state
    // unchanged.
    if (color != 0 && color > kColorTrump)
        return false;
    m_trumpColor = color;
    UpdateColorWeights();
    return true;
}

void CGameLogic::UpdateColorWeights()
{
    // Colour index i (colour >> 4) starts at 40 × i, so the defaults run 0, 40, …, 200; with no
    // trump colour, or kColorTrump chosen, they stay that way.
    for (std::uint8_t index = 0; index < 6; ++index)
        m_colorWeights[index] = static_cast<std::uint8_t>(40 * index);
    if (m_trumpColor == 0 || m_trumpColor == kColorTrump)
        return;
    m_colorWeights[m_trumpColor >> 4] = 200;
    // The three plain colours alternate red and black in the sorted hand.
    if (m_trumpColor == kColorClubs)
        m_colorWeights[kColorSpades >> 4] = 80;
    else if (m_trumpColor == kColorHearts)
        m_colorWeights[kColorDiamonds >> 4] = 120;
}

std::uint8_t CGameLogic::GetColorWeight(std::uint8_t colorIndex) const
{
    // An index outside the table weighs 0 instead of reading past it.
    return colorIndex < std::size(m_colorWeights) ? m_colorWeights[colorIndex] : 0;
}

bool CGameLogic::IsOfTrumpColor(CardByte card) const
{
    return m_trumpColor != 0 && GetCardColor(card) == m_trumpColor;
}

std::uint8_t CGameLogic::GetLogicColor(CardByte card) const
{
    const std::uint8_t value = GetCardValue(card);
    // A card is trump when its colour is kColorTrump or the chosen trump colour, or when it is any
    // 7 or any card of the trump rank.
    if (GetCardColor(card) == kColorTrump || IsOfTrumpColor(card) || value == kSeven || value == m_trumpRank)
        return kColorTrump;
    return GetCardColor(card);
}

std::uint8_t CGameLogic::GetSortValue(CardByte card) const
{
    const std::uint8_t value = GetCardValue(card);
    const std::uint8_t weight = GetColorWeight(GetCardColor(card) >> 4);
    // The bands keep the order fixed: plain cards reach at most 14 + 200 = 214; other trump-rank
    // cards stay within 215–219, below 220; other 7s stay within 221–225, below 226; this holds
    // because weight / 40 is at most 5.
    if (GetCardColor(card) == kColorTrump)
        return static_cast<std::uint8_t>(value + 20 + GetColorWeight(kColorTrump >> 4));
    if (value == kSeven)
        return static_cast<std::uint8_t>(IsOfTrumpColor(card) ? 226 : 221 + weight / 40);
    if (value == m_trumpRank)
        return static_cast<std::uint8_t>(IsOfTrumpColor(card) ? 220 : 215 + weight / 40);
    return static_cast<std::uint8_t>(AceHigh(value) + weight);
}

std::uint8_t CGameLogic::GetSequenceValue(CardByte card) const
{
    const std::uint8_t value = GetCardValue(card);
    // 0 marks a card that cannot take part in a run: kColorTrump cards, and the 2s and 7s outside
    // the trump colour.
    if (GetCardColor(card) == kColorTrump)
        return 0;
    if (IsOfTrumpColor(card))
        return AceHigh(value);
    if (value == 2 || value == kSeven)
        return 0;
    return AceHigh(value);
}

bool CGameLogic::IsNextSequence(CardByte a, CardByte b) const
{
    // Trump-colour 2 over ace gives (2 − 14 + 13) % 13 = 1, a link; ace over 2 gives 12, no link;
    // king over queen gives 1.
    const int above = GetSequenceValue(a);
    const int below = GetSequenceValue(b);
    if (above == 0 || below == 0)
        return false;
    // Modulo 13 puts the trump-colour 2 directly above the trump-colour ace.
    return (above - below + 13) % 13 == 1;
}

std::uint16_t CGameLogic::GetCardPoints(const CardByte* cards, std::size_t count)
{
    std::uint16_t points = 0;
    // 5s score 5, 10s and kings score 10, everything else scores 0: a 5 and a king make 15.
    for (std::size_t index = 0; index < count; ++index) {
        const std::uint8_t value = GetCardValue(cards[index]);
        if (value == 5)
            points = static_cast<std::uint16_t>(points + 5);
        else if (value == 10 || value == 13)
            points = static_cast<std::uint16_t>(points + 10);
    }
    return points;
}

void CGameLogic::SortCards(CardByte* cards, std::size_t count) const
{
    // Highest sort value first; equal values fall back to the card byte, so identical cards end up
    // adjacent.
    SortDescending(cards, count, [this](CardByte card) { return GetSortValue(card); });
}

void CGameLogic::SortBySequence(CardByte* cards, std::size_t count) const
{
    if (count > kMaxCards)
        return;
    SortDescending(cards, count, [this](CardByte card) { return GetSequenceValue(card); });
    // The rotation applies only to four or more cards that open with a pair.
    if (count < 4 || cards[0] != cards[1])
        return;
    const bool acesFirst = GetSequenceValue(cards[0]) == kAceHigh && GetSequenceValue(cards[1]) == kAceHigh;
    // When both ends match, moving the first two cards to the end turns A A K K 2 2 into K K 2 2 A
    // A.
    const bool twosLast = GetSequenceValue(cards[count - 2]) == 2 && GetSequenceValue(cards[count - 1]) == 2;
    // The trump-colour ace pair goes below the 2s so that 2-2 and A-A read as a run.
    if (acesFirst && twosLast)
        std::rotate(cards, cards + 2, cards + count);
}

std::uint8_t CGameLogic::GetCardsLogicColor(const CardByte* cards, std::size_t count) const
{
    if (count == 0)
        return 0;
    // Only the first and last card are compared, so the list must hold each logic colour in one
    // contiguous run.
    const std::uint8_t first = GetLogicColor(cards[0]);
    return GetLogicColor(cards[count - 1]) == first ? first : 0;
}

std::size_t CGameLogic::GetColorCards(const CardByte* cards, std::size_t count, std::uint8_t logicColor,
                                      CardByte* out) const
{
    std::size_t copied = 0;
    // Copies only the first run of cards of that colour and stops at the first other card after
    // it; `out` must hold `count` cards.
    for (std::size_t index = 0; index < count; ++index) {
        if (GetLogicColor(cards[index]) == logicColor)
            out[copied++] = cards[index];
        else if (copied > 0)
            break;
    }
    return copied;
}

std::size_t CGameLogic::CountContainedCards(const CardByte* a, std::size_t countA, const CardByte* b,
                                            std::size_t countB)
{
    // Each card of `b` matches at most once: a = x x x and b = x x give 2.
    if (countB > kMaxCards)
        return 0;
    std::array<bool, kMaxCards> used{};
    std::size_t matched = 0;
    for (std::size_t index = 0; index < countA; ++index) {
        for (std::size_t candidate = 0; candidate < countB; ++candidate) {
            if (!used[candidate] && b[candidate] == a[index]) {
                used[candidate] = true;
                ++matched;
                break;
            }
        }
    }
    return matched;
}

bool CGameLogic::RemoveCards(const CardByte* removed, std::size_t removedCount, CardByte* hand,
                             std::size_t handCount)
{
    // All or nothing: every removed card is found first, and only then is the hand compacted in
    // order; slots past the new end keep their old cards.
    if (handCount > kMaxCards || removedCount > handCount)
        return false;
    std::array<bool, kMaxCards> gone{};
    for (std::size_t index = 0; index < removedCount; ++index) {
        bool found = false;
        for (std::size_t candidate = 0; candidate < handCount && !found; ++candidate) {
            if (!gone[candidate] && hand[candidate] == removed[index])
                gone[candidate] = found = true;
        }
        if (!found)
            return false;
    }
    std::size_t kept = 0;
    for (std::size_t index = 0; index < handCount; ++index) {
        if (!gone[index])
            hand[kept++] = hand[index];
    }
    return true;
}

std::uint8_t CGameLogic::FindSameCards(const CardByte* cards, std::size_t count, std::uint8_t groupSize,
                                       SameCardsResult& result)
{
    // Only runs of equal neighbours form pairs: x x x y y yields x x and y y, and the third x
    // stays single.
    result = SameCardsResult{};
    if (groupSize != kPairSize || count < groupSize || count > kMaxCards)
        return 0;
    std::size_t index = 0;
    while (index < count) {
        std::size_t same = 1;
        while (same < groupSize && index + same < count && cards[index + same] == cards[index])
            ++same;
        if (same == groupSize) {
            std::copy_n(cards + index, groupSize, result.cards + result.cardCount);
            result.cardCount = static_cast<std::uint8_t>(result.cardCount + groupSize);
            ++result.groupCount;
        }
        index += same;
    }
    return result.groupCount;
}

std::uint8_t CGameLogic::FindTractors(const CardByte* cards, std::size_t count, std::uint8_t groupSize,
                                      TractorResult& result) const
{
    result = TractorResult{};
    if (groupSize != kPairSize)
        return 0;
    SameCardsResult pairs;
    // Fewer than two pairs can form no tractor.
    if (FindSameCards(cards, count, groupSize, pairs) < 2)
        return 0;
    CardBuffer pairCards{};
    std::copy_n(pairs.cards, pairs.cardCount, pairCards.begin());
    // Sorting the pairs by sequence places the pairs of a run next to each other, highest first.
    SortBySequence(pairCards.data(), pairs.cardCount);

    const std::size_t pairCount = pairs.groupCount;
    std::array<bool, kMaxCards / kPairSize> used{};
    std::array<std::size_t, kMaxCards / kPairSize> chain{};
    // Greedy: each unused pair starts a chain that takes every later pair continuing the run; 7s,
    // trump-rank cards and repeats of the last pair are stepped over, and any other break ends the
    // scan.
    for (std::size_t first = 0; first + 1 < pairCount; ++first) {
        if (used[first])
            continue;
        std::size_t chainLength = 0;
        chain[chainLength++] = first;
        for (std::size_t next = first + 1; next < pairCount; ++next) {
            if (used[next])
                continue;
            const CardByte last = pairCards[chain[chainLength - 1] * kPairSize];
            const CardByte candidate = pairCards[next * kPairSize];
            if (IsNextSequence(last, candidate)) {
                chain[chainLength++] = next;
                continue;
            }
            const std::uint8_t value = GetCardValue(candidate);
            if (candidate != last && value != kSeven && value != m_trumpRank)
                break;
        }
        // A lone pair is no tractor; chains of two or more pairs are recorded and their pairs
        // marked used.
        if (chainLength < 2)
            continue;
        for (std::size_t link = 0; link < chainLength; ++link)
            used[chain[link]] = true;
        AppendTractor(pairCards.data(), chain.data(), chainLength, result);
    }
    return result.tractorCount;
}

void CGameLogic::AppendTractor(const CardByte* pairCards, const std::size_t* chain, std::size_t chainLength,
                               TractorResult& result) const
{
    // The new entry goes after the last stored one; an entry that does not fit the area is dropped
    // and the counts are left as they were.
    std::size_t position = 0;
    ForEachTractor(result, [&](std::size_t entry, const CardByte*, std::size_t cardCount) {
        position = entry + 2 + cardCount;
    });
    const std::size_t cardCount = chainLength * kPairSize;
    if (position + 2 + cardCount > TractorResult::kEntryCapacity)
        return;
    // Only a strictly longer chain replaces the record, so among equal lengths the first tractor
    // stays the longest.
    if (chainLength > result.longestLength) {
        result.longestPosition = static_cast<std::uint8_t>(position);
        result.longestLength = static_cast<std::uint8_t>(chainLength);
    }
    ++result.tractorCount;
    result.cardCount = static_cast<std::uint8_t>(result.cardCount + cardCount);
    result.entries[position] = static_cast<std::uint8_t>(chainLength);
    result.entries[position + 1] = kPairSize;
    for (std::size_t link = 0; link < chainLength; ++link)
        std::copy_n(pairCards + chain[link] * kPairSize, kPairSize, result.entries + position + 2 + link * kPairSize);
}

std::uint8_t CGameLogic::AnalyseCards(const CardByte* cards, std::size_t count) const
{
    // Results: invalid for an empty, oversized or mixed-colour list; the count for identical cards
    // (1 for a single, 2 for a pair); group size + 3 for a run, so a tractor of pairs gives 5.
    if (count == 0 || count > kMaxCards || GetCardsLogicColor(cards, count) == 0)
        return kPlayInvalid;
    if (std::all_of(cards, cards + count, [&](CardByte card) { return card == cards[0]; }))
        return static_cast<std::uint8_t>(count);

    CardBuffer sorted{};
    std::copy_n(cards, count, sorted.begin());
    SortBySequence(sorted.data(), count);
    // The group size is the length of the leading run of equal cards in sequence order.
    const std::size_t groupSize = static_cast<std::size_t>(
        std::find_if(sorted.begin(), sorted.begin() + count, [&](CardByte card) { return card != sorted[0]; }) -
        sorted.begin());
    if (groupSize < 2 || count % groupSize != 0)
        return kPlayInvalid;
    // Every later block must be all one card and must follow the block before it: Q Q J J passes,
    // Q Q 9 9 does not.
    for (std::size_t block = groupSize; block < count; block += groupSize) {
        const CardByte* group = sorted.data() + block;
        if (!std::all_of(group, group + groupSize, [&](CardByte card) { return card == group[0]; }))
            return kPlayInvalid;
        if (!IsNextSequence(sorted[block - groupSize], group[0]))
            return kPlayInvalid;
    }
    return static_cast<std::uint8_t>(groupSize + 3);
}

bool CGameLogic::AnalyseStructure(const CardByte* cards, std::size_t count, CardStructure& structure) const
{
    // Tractors are found first, then pairs, then singles; each part is removed before the next
    // search, so a card counted in a tractor is not counted again as a pair, and equal cards must
    // be adjacent in the input.
    structure = CardStructure{};
    if (count > kMaxCards)
        return false;
    structure.logicColor = GetCardsLogicColor(cards, count);
    if (structure.logicColor == 0)
        return false;
    CardBuffer work{};
    std::copy_n(cards, count, work.begin());
    std::size_t remaining = count;

    FindTractors(work.data(), remaining, kPairSize, structure.tractors);
    CardBuffer tractorCards{};
    const std::size_t tractorCardCount = CollectTractorCards(structure.tractors, tractorCards.data());
    remaining = RemoveFrom(work.data(), remaining, tractorCards.data(), tractorCardCount);

    FindSameCards(work.data(), remaining, kPairSize, structure.pairs);
    remaining = RemoveFrom(work.data(), remaining, structure.pairs.cards, structure.pairs.cardCount);

    // Each single is its own group, so both counts equal the remainder.
    std::copy_n(work.begin(), remaining, structure.singles.cards);
    structure.singles.cardCount = static_cast<std::uint8_t>(remaining);
    structure.singles.groupCount = static_cast<std::uint8_t>(remaining);
    return true;
}

bool CGameLogic::CheckFollowCards(const CardByte* selection, std::size_t selectionCount, const CardByte* led,
                                  std::size_t ledCount, const CardByte* hand, std::size_t handCount) const
{
    // A follow must match the led count exactly; oversized lists are refused.
    if (selectionCount != ledCount || ledCount == 0 || ledCount > kMaxCards || handCount > kMaxCards)
        return false;
    const std::uint8_t ledColor = GetCardsLogicColor(led, ledCount);
    CardBuffer selectedOfColor{};
    CardBuffer handOfColor{};
    // Both colour sets take only the first run of the led colour, so the selection and the hand
    // are expected in sorted order.
    const std::size_t selectedCount = GetColorCards(selection, selectionCount, ledColor, selectedOfColor.data());
    const std::size_t heldCount = GetColorCards(hand, handCount, ledColor, handOfColor.data());
    // Who cannot follow in full must give every card of the led colour, then anything.
    if (GetCardsLogicColor(selection, selectionCount) != ledColor)
        return selectedCount == heldCount;

    TractorResult ledTractors;
    TractorResult selectedTractors;
    TractorResult heldTractors;
    FindTractors(led, ledCount, kPairSize, ledTractors);
    FindTractors(selectedOfColor.data(), selectedCount, kPairSize, selectedTractors);
    FindTractors(handOfColor.data(), heldCount, kPairSize, heldTractors);

    // Pairs are counted over all equal pairs, those inside tractors included.
    SameCardsResult selectedPairs;
    FindSameCards(selectedOfColor.data(), selectedCount, kPairSize, selectedPairs);

    // Tractor rule: when the hand holds more tractor cards than the selection uses, the selection
    // may fall short of the led tractors by at most one pair.
    const std::size_t ledTotal = ledTractors.cardCount;
    const std::size_t selectedTotal = selectedTractors.cardCount;
    if (ledTotal > 0 && heldTractors.cardCount > selectedTotal) {
        // For example, when a 3-pair tractor (6 cards) is led and the selection holds a 2-pair one
        // (4), at least 6 cards of the selection's pairs must lie in the hand's tractors.
        if (ledTotal == selectedTotal + 2) {
            // One pair short of the led tractors: the pairs given must come from the hand's tractors.
            CardBuffer heldTractorCards{};
            const std::size_t heldTractorCount = CollectTractorCards(heldTractors, heldTractorCards.data());
            if (CountContainedCards(selectedPairs.cards, selectedPairs.cardCount, heldTractorCards.data(),
                                    heldTractorCount) < ledTotal)
                return false;
        }
        if (ledTotal > selectedTotal + 2)
            return false;
    }
    // Finally, the selection needs as many pairs as both the led cards and the hand's colour cards
    // can supply.
    return selectedPairs.groupCount >= PairsToFollow(led, ledCount, handOfColor.data(), heldCount);
}

std::size_t CGameLogic::PairsToFollow(const CardByte* led, std::size_t ledCount, const CardByte* held,
                                      std::size_t heldCount)
{
    SameCardsResult ledPairs;
    SameCardsResult heldPairs;
    FindSameCards(led, ledCount, kPairSize, ledPairs);
    FindSameCards(held, heldCount, kPairSize, heldPairs);
    // Led with 3 pairs while holding 1 pair, 1 pair is owed.
    return std::min(ledPairs.groupCount, heldPairs.groupCount);
}

bool CGameLogic::SearchOutCards(const CardByte* hand, std::size_t handCount, const CardByte* led,
                                std::size_t ledCount, OutCardResult& result) const
{
    result = OutCardResult{};
    // Always returns true; an empty hand or an oversized list leaves the proposal empty.
    if (handCount == 0 || handCount > kMaxCards || ledCount > kMaxCards)
        return true;
    if (ledCount == 0) {
        ProposeLead(hand, handCount, result);
        return true;
    }
    ProposeFollow(hand, handCount, led, ledCount, result);
    // The rules' proposal can be refused (tractors read differently without some of the
    // hand's pairs); then the lowest selection the check accepts stands in for it.
    if (!IsLegalProposal(result, hand, handCount, led, ledCount))
        LowestFollowSearch::Find(*this, hand, handCount, led, ledCount, result);
    return true;
}

void CGameLogic::ProposeLead(const CardByte* hand, std::size_t handCount, OutCardResult& result) const
{
    SameCardsResult pairs;
    // Leads the first pair found in hand order, or else the hand's last card.
    if (FindSameCards(hand, handCount, kPairSize, pairs) > 0)
        Append(result, pairs.cards, kPairSize);
    else
        Append(result, hand + handCount - 1, 1);
}

void CGameLogic::ProposeFollow(const CardByte* hand, std::size_t handCount, const CardByte* led,
                               std::size_t ledCount, OutCardResult& result) const
{
    CardStructure ledStructure;
    AnalyseStructure(led, ledCount, ledStructure);
    CardBuffer colorCards{};
    const std::size_t colorCount = GetColorCards(hand, handCount, GetLogicColor(led[0]), colorCards.data());
    // With more colour cards than led, the led structure decides which to give; otherwise all of
    // them are given and the rest is filled from the last other cards, e.g. 4 led and 3 held give
    // those 3 plus the last other card.
    if (colorCount > ledCount) {
        ProposeFromColor(colorCards.data(), colorCount, ledStructure, result);
        return;
    }
    Append(result, colorCards.data(), colorCount);
    CardBuffer rest{};
    std::copy_n(hand, handCount, rest.begin());
    const std::size_t restCount = RemoveFrom(rest.data(), handCount, colorCards.data(), colorCount);
    const std::size_t missing = std::min(ledCount - colorCount, restCount);
    Append(result, rest.data() + restCount - missing, missing);
}

void CGameLogic::ProposeFromColor(CardByte* colorCards, std::size_t colorCount, const CardStructure& ledStructure,
                                  OutCardResult& result) const
{
    // Tractors: the longest first, then the others; from each its lowest pairs.
    std::size_t tractorNeed = ledStructure.tractors.cardCount;
    // Tractor cards still owed after every tractor is used roll into the pair need, and pair cards
    // not found roll into the single need.
    TractorResult tractors;
    FindTractors(colorCards, colorCount, kPairSize, tractors);
    auto takeFromTractor = [&](std::size_t, const CardByte* cards, std::size_t cardCount) {
        const std::size_t taken = std::min(cardCount, tractorNeed);
        Append(result, cards + cardCount - taken, taken);
        // Taken cards leave colorCards at once, so the pair and single searches below cannot reuse
        // them.
        colorCount = RemoveFrom(colorCards, colorCount, cards + cardCount - taken, taken);
        tractorNeed -= taken;
    };
    ForEachTractor(tractors, [&](std::size_t position, const CardByte* cards, std::size_t cardCount) {
        if (position == tractors.longestPosition)
            takeFromTractor(position, cards, cardCount);
    });
    ForEachTractor(tractors, [&](std::size_t position, const CardByte* cards, std::size_t cardCount) {
        if (position != tractors.longestPosition)
            takeFromTractor(position, cards, cardCount);
    });

    // Pairs: the lowest whole pairs.
    const std::size_t pairNeed = ledStructure.pairs.cardCount + tractorNeed;
    SameCardsResult pairs;
    FindSameCards(colorCards, colorCount, kPairSize, pairs);
    // Rounded down to whole pairs: 6 pair cards and a need of 3 take one pair, and the other owed
    // card goes to the singles.
    const std::size_t pairsTaken = std::min<std::size_t>(pairs.cardCount, pairNeed) / kPairSize * kPairSize;
    const CardByte* lowestPairs = pairs.cards + pairs.cardCount - pairsTaken;
    Append(result, lowestPairs, pairsTaken);
    colorCount = RemoveFrom(colorCards, colorCount, lowestPairs, pairsTaken);

    // Singles: the lowest remaining cards.
    const std::size_t singleNeed = ledStructure.singles.cardCount + pairNeed - pairsTaken;
    const std::size_t singlesTaken = std::min(singleNeed, colorCount);
    Append(result, colorCards + colorCount - singlesTaken, singlesTaken);
}

bool CGameLogic::IsLegalProposal(const OutCardResult& proposal, const CardByte* hand, std::size_t handCount,
                                 const CardByte* led, std::size_t ledCount) const
{
    // The proposal is put in SortCards order first, since CheckFollowCards reads colours by
    // contiguous runs.
    CardBuffer sorted{};
    std::copy_n(proposal.cards, proposal.cardCount, sorted.begin());
    SortCards(sorted.data(), proposal.cardCount);
    return CheckFollowCards(sorted.data(), proposal.cardCount, led, ledCount, hand, handCount);
}
