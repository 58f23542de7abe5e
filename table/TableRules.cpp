/*
 * Implements the table's rule checks and settlement arithmetic as stateless functions over a
 * CGameLogic that carries the pack count and trump colour. CardRank and PlayRank order cards
 * inside one logic colour. Beats compares a play with the trick's best so far, and TrickWinner
 * walks the chairs from the leader with it. The settlement functions turn the last trick and the
 * caught points into per-chair scores. Cards handed to CGameLogic are sorted first with Sorted.
 */
#include "table/TableRules.h"

#include <algorithm>

namespace {

// The ace is stored as value 1 and ranks above the king (13).
constexpr int kAceHigh = 14;

// Trump ranks above every value a plain card can have.
constexpr int kOtherTwo = 20;
constexpr int kTrumpColorTwo = 21;
constexpr int kOtherSeven = 22;
constexpr int kTrumpColorSeven = 23;
constexpr int kSmallJokerRank = 24;
constexpr int kBigJokerRank = 25;

constexpr std::uint8_t kLevelRank = 2;
constexpr std::uint8_t kSeven = 7;

} // namespace

bool TableRules::IsValidBid(std::uint16_t bid, std::uint16_t bestBid)
{
    // A pass is always accepted. Otherwise 100 may stand after a best of 110 but not after 100 or
    // 90, and 95 fails the step test because it is not a multiple of ten above the lowest bid.
    if (bid == kPassBid)
        return true;
    if (bid < kLowestBid || bid > kHighestBid || (bid - kLowestBid) % kBidStep != 0)
        return false;
    return bestBid == kNoBid || bid < bestBid;
}

int TableRules::CardRank(const CGameLogic& logic, CardByte card)
{
    if (card == CGameLogic::kBigJoker)
        return kBigJokerRank;
    if (card == CGameLogic::kSmallJoker)
        return kSmallJokerRank;
    const std::uint8_t value = CGameLogic::GetCardValue(card);
    const bool trumpColor = CGameLogic::GetCardColor(card) == logic.GetTrumpColor();
    // Sevens and twos rank above every other card whatever their colour, with the trump colour's
    // one a step higher. With spades trump, a spade 7 is 23, a heart 7 is 22 and a spade ace is
    // 14.
    if (value == kSeven)
        return trumpColor ? kTrumpColorSeven : kOtherSeven;
    if (value == kLevelRank)
        return trumpColor ? kTrumpColorTwo : kOtherTwo;
    return value == 1 ? kAceHigh : value;
}

int TableRules::PlayRank(const CGameLogic& logic, std::span<const CardByte> play)
{
    // The highest card rank decides, which for a pair or tractor is the rank of its strongest
    // pair. An empty play gives 0.
    int rank = 0;
    for (CardByte card : play)
        rank = std::max(rank, CardRank(logic, card));
    return rank;
}

bool TableRules::Beats(const CGameLogic& logic, std::span<const CardByte> play, std::span<const CardByte> best,
                       std::span<const CardByte> lead)
{
    // A play that differs from the lead in size or structure never wins, and neither does an empty
    // or invalid one.
    if (play.size() != lead.size() || play.empty())
        return false;
    const std::uint8_t structure = logic.AnalyseCards(lead.data(), lead.size());
    if (logic.AnalyseCards(play.data(), play.size()) != structure || structure == CGameLogic::kPlayInvalid)
        return false;
    const std::uint8_t playColor = logic.GetCardsLogicColor(play.data(), play.size());
    const std::uint8_t bestColor = logic.GetCardsLogicColor(best.data(), best.size());
    // Within the same logic colour only a strictly higher rank wins, so an equal play leaves the
    // earlier one best. Across colours only a trump play beats, e.g. any trump pair over a plain
    // pair; a plain play of another colour never does.
    if (playColor == bestColor)
        return PlayRank(logic, play) > PlayRank(logic, best);
    return playColor == CGameLogic::kColorTrump;
}

std::uint16_t TableRules::TrickWinner(const CGameLogic& logic, const std::array<CardList, kGameChairCount>& plays,
                                      std::uint16_t leader)
{
    // Plays are compared sorted. The lead starts as the best, and the other chairs are tried in
    // playing order, so a tie stays with the earlier chair.
    const CardList lead = Sorted(logic, plays[leader]);
    std::uint16_t winner = leader;
    CardList best = lead;
    for (std::uint16_t step = 1; step < kGameChairCount; ++step) {
        const std::uint16_t chair = (leader + step) % kGameChairCount;
        const CardList play = Sorted(logic, plays[chair]);
        if (Beats(logic, play, best, lead)) {
            winner = chair;
            best = play;
        }
    }
    return winner;
}

std::uint8_t TableRules::BottomMultiplier(std::uint16_t lastTrickWinner, std::uint16_t banker,
                                          std::size_t lastLeadCount)
{
    // k is the number of cards led in the last trick, e.g. 4 for a tractor of two pairs. It is 0
    // when the banker won that trick.
    return lastTrickWinner == banker ? 0 : static_cast<std::uint8_t>(lastLeadCount);
}

std::uint16_t TableRules::DefendersTotal(const std::array<std::uint16_t, kGameChairCount>& caughtPoints,
                                         std::uint16_t banker, std::uint16_t bottomPoints, std::uint8_t multiplier)
{
    // E.g. a bottom of 25 points with k = 2 gives 50, plus the defenders' caught points; the
    // banker's own points are skipped.
    std::uint16_t total = static_cast<std::uint16_t>(bottomPoints * multiplier);
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        if (chair != banker)
            total = static_cast<std::uint16_t>(total + caughtPoints[chair]);
    }
    return total;
}

std::int32_t TableRules::Stake(std::uint16_t bid)
{
    // E.g. a bid of 120 stakes 1 and a bid of 80 stakes 5.
    return (130 - static_cast<std::int32_t>(bid)) / 10;
}

ChairScores TableRules::HandScores(std::uint16_t banker, std::uint16_t bid, std::uint16_t defendersTotal)
{
    const std::int32_t stake = Stake(bid);
    // Reaching the bid exactly counts as a defender win. With bid 100 and D = 105, each defender
    // gets +3 and the banker -9, so the four scores sum to zero.
    const std::int32_t defenderScore = defendersTotal >= bid ? stake : -stake;
    ChairScores scores{};
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        scores[chair] = chair == banker ? -3 * defenderScore : defenderScore;
    return scores;
}

std::uint8_t TableRules::ExpiryTrumpColor(const CGameLogic& logic, std::span<const CardByte> hand)
{
    std::uint8_t chosen = CGameLogic::kColorDiamonds;
    std::size_t most = 0;
    // Colours sit in the high nibble, stepped by 0x10. Sevens and cards of the trump rank are left
    // out as not plain. Because of >=, a later colour wins a tie, so spades beat any equal count.
    for (std::uint8_t color = CGameLogic::kColorDiamonds; color <= CGameLogic::kColorSpades; color += 0x10) {
        const auto plain = static_cast<std::size_t>(std::count_if(hand.begin(), hand.end(), [&](CardByte card) {
            const std::uint8_t value = CGameLogic::GetCardValue(card);
            return CGameLogic::GetCardColor(card) == color && value != kSeven && value != logic.GetTrumpRank();
        }));
        if (plain >= most) {
            most = plain;
            chosen = color;
        }
    }
    return chosen;
}

CardList TableRules::ExpiryPlay(const CGameLogic& logic, std::span<const CardByte> hand, std::span<const CardByte> lead)
{
    const CardList sortedHand = Sorted(logic, hand);
    const CardList sortedLead = Sorted(logic, lead);
    OutCardResult proposal;
    // The hint search picks cards from the sorted hand for the sorted lead, which is empty when
    // leading. The result is returned sorted.
    logic.SearchOutCards(sortedHand.data(), sortedHand.size(), sortedLead.data(), sortedLead.size(), proposal);
    return Sorted(logic, {proposal.cards, proposal.cardCount});
}

bool TableRules::IsLegalPlay(const CGameLogic& logic, std::span<const CardByte> play, std::span<const CardByte> hand,
                             std::span<const CardByte> lead)
{
    // An empty play, or cards not held (duplicates counted), is never legal. A lead only needs a
    // structure AnalyseCards accepts. A follow goes to CheckFollowCards together with the whole
    // sorted hand.
    if (play.empty() || !HoldsAll(hand, play))
        return false;
    const CardList sortedPlay = Sorted(logic, play);
    if (lead.empty())
        return logic.AnalyseCards(sortedPlay.data(), sortedPlay.size()) != CGameLogic::kPlayInvalid;
    const CardList sortedLead = Sorted(logic, lead);
    const CardList sortedHand = Sorted(logic, hand);
    return logic.CheckFollowCards(sortedPlay.data(), sortedPlay.size(), sortedLead.data(), sortedLead.size(),
                                  sortedHand.data(), sortedHand.size());
}

CardList TableRules::Sorted(const CGameLogic& logic, std::span<const CardByte> cards)
{
    CardList sorted(cards.begin(), cards.end());
    logic.SortCards(sorted.data(), sorted.size());
    return sorted;
}

bool TableRules::HoldsAll(std::span<const CardByte> hand, std::span<const CardByte> cards)
{
    if (cards.size() > hand.size())
        return false;
    // Each matched card is taken out of a copy, so with two packs a play of two identical cards
    // needs both copies in the hand.
    CardList remaining(hand.begin(), hand.end());
    for (CardByte card : cards) {
        const auto found = std::find(remaining.begin(), remaining.end(), card);
        if (found == remaining.end())
            return false;
        remaining.erase(found);
    }
    return true;
}

std::uint16_t TableRules::Points(std::span<const CardByte> cards)
{
    return CGameLogic::GetCardPoints(cards.data(), cards.size());
}
