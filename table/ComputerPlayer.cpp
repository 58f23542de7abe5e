/*
 * Decides a computer seat's bid, trump colour, buried cards and plays from a PlayerView. Hand
 * evaluation scores each plain colour (ColorScore, BestColor) and the whole hand as banker
 * (HandStrength). Play choice builds candidate plays (FollowCandidates, ChooseLead), filters them
 * through the TableRules legality check and picks by cost, points and whether the play wins the
 * trick. CardCost is the shared measure of how much a card is worth keeping. No state is kept
 * between calls; each choice reads only the view.
 */
#include "table/ComputerPlayer.h"

#include "table/TableRules.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace {

constexpr std::uint8_t kSeven = 7;
constexpr int kPlainAce = 14;
constexpr int kTrumpCost = 20;

// A trump card is never plain, even when its colour argument matches.
bool IsPlainOf(const CGameLogic& logic, CardByte card, std::uint8_t color)
{
    return logic.GetLogicColor(card) == color && color != CGameLogic::kColorTrump;
}

// Cards of value 7 or 2, and cards whose own colour is the trump colour, are not plain.
bool IsPlainValue(CardByte card)
{
    const std::uint8_t value = CGameLogic::GetCardValue(card);
    return CGameLogic::GetCardColor(card) != CGameLogic::kColorTrump && value != kSeven && value != 2;
}

// How well a colour would serve as trump: its plain cards, its high cards and its pairs.
int ColorScore(std::span<const CardByte> hand, std::uint8_t color)
{
    int score = 0;
    std::multiset<CardByte> seen;
    for (CardByte card : hand) {
        if (CGameLogic::GetCardColor(card) != color || !IsPlainValue(card))
            continue;
        const std::uint8_t value = CGameLogic::GetCardValue(card);
        // Each plain card is worth 3; an ace (value 1) adds 3 more, a king 2 and a queen 1, and
        // each repeat of a card adds 2. For example, A, A, K scores 6 + 8 + 5 = 19.
        score += 3 + (value == 1 ? 3 : value == 13 ? 2 : value == 12 ? 1 : 0);
        if (seen.count(card) > 0)
            score += 2;
        seen.insert(card);
    }
    return score;
}

std::uint8_t BestColor(std::span<const CardByte> hand)
{
    std::uint8_t best = CGameLogic::kColorDiamonds;
    int bestScore = -1;
    // Colours are 0x10 apart. The strict comparison keeps the earlier colour on ties, and
    // bestScore -1 makes diamonds win when every colour scores 0.
    for (std::uint8_t color = CGameLogic::kColorDiamonds; color <= CGameLogic::kColorSpades; color += 0x10) {
        const int score = ColorScore(hand, color);
        if (score > bestScore) {
            bestScore = score;
            best = color;
        }
    }
    return best;
}

// The hand's strength as banker with its best colour as trump.
int HandStrength(std::span<const CardByte> hand)
{
    CGameLogic logic;
    logic.SetTrumpColor(BestColor(hand));
    int strength = 0;
    std::multiset<CardByte> seen;
    for (CardByte card : hand) {
        const bool trump = logic.GetLogicColor(card) == CGameLogic::kColorTrump;
        const int rank = TableRules::CardRank(logic, card);
        // A trump adds 2, plus 2 more from rank 24 or 1 more from rank 20. A plain ace adds 1. A
        // repeated card adds 2 as a trump and 1 as a plain card.
        if (trump)
            strength += 2 + (rank >= 24 ? 2 : rank >= 20 ? 1 : 0);
        else if (rank == kPlainAce)
            strength += 1;
        if (seen.count(card) > 0)
            strength += trump ? 2 : 1;
        seen.insert(card);
    }
    return strength;
}

int CardCost(const CGameLogic& logic, CardByte card)
{
    const bool trump = logic.GetLogicColor(card) == CGameLogic::kColorTrump;
    // The cost is the rank, plus 20 for any trump, plus the card's points; the bigger the sum, the
    // more the card is worth keeping.
    return TableRules::CardRank(logic, card) + (trump ? kTrumpCost : 0) + TableRules::Points({&card, 1});
}

int PlayCost(const CGameLogic& logic, const CardList& play)
{
    int cost = 0;
    for (CardByte card : play)
        cost += CardCost(logic, card);
    return cost;
}

CardList ColorCards(const CGameLogic& logic, const CardList& sortedHand, std::uint8_t color)
{
    CardList cards;
    for (CardByte card : sortedHand) {
        if (logic.GetLogicColor(card) == color)
            cards.push_back(card);
    }
    return cards;
}

// Every run of `pairs` consecutive pairs inside the tractors of a sorted colour list.
std::vector<CardList> TractorWindows(const CGameLogic& logic, const CardList& colorCards, std::size_t pairs)
{
    std::vector<CardList> windows;
    TractorResult tractors;
    if (logic.FindTractors(colorCards.data(), colorCards.size(), 2, tractors) == 0)
        return windows;
    std::size_t position = 0;
    for (std::size_t index = 0; index < tractors.tractorCount; ++index) {
        // Each tractor entry holds its length in pairs, one more byte, then its cards. With length
        // 3 and pairs 2, the windows start at the first and second pairs, and the next tractor
        // starts 8 bytes on.
        const std::size_t length = tractors.entries[position];
        const CardByte* cards = tractors.entries + position + 2;
        for (std::size_t first = 0; first + pairs <= length; ++first)
            windows.emplace_back(cards + 2 * first, cards + 2 * (first + pairs));
        position += 2 + 2 * length;
    }
    return windows;
}

std::vector<CardList> Pairs(const CardList& sortedCards)
{
    std::vector<CardList> pairs;
    // Pairs are adjacent equal cards of a sorted list, so three copies of a card give two
    // overlapping pairs.
    for (std::size_t index = 0; index + 1 < sortedCards.size(); ++index) {
        if (sortedCards[index] == sortedCards[index + 1])
            pairs.push_back({sortedCards[index], sortedCards[index + 1]});
    }
    return pairs;
}

// The colour's cards plus `missing` more from the rest, the cheapest or the richest.
CardList WithFill(const CGameLogic& logic, const CardList& colorCards, const CardList& sortedHand,
                  std::size_t missing, bool richest)
{
    CardList rest;
    for (CardByte card : sortedHand) {
        if (std::find(colorCards.begin(), colorCards.end(), card) == colorCards.end())
            rest.push_back(card);
    }
    // With richest set, point cards come first, most points first. Otherwise, and among equal
    // points, the lowest CardCost comes first. If fewer cards than missing remain, all of them are
    // added.
    std::stable_sort(rest.begin(), rest.end(), [&](CardByte a, CardByte b) {
        const int pointsA = TableRules::Points({&a, 1});
        const int pointsB = TableRules::Points({&b, 1});
        if (richest && pointsA != pointsB)
            return pointsA > pointsB;
        return CardCost(logic, a) < CardCost(logic, b);
    });
    CardList play = colorCards;
    play.insert(play.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(std::min(missing, rest.size())));
    return play;
}

std::vector<CardList> FollowCandidates(const CGameLogic& logic, const CardList& sortedHand, const CardList& lead)
{
    std::vector<CardList> candidates;
    const std::uint8_t ledColor = logic.GetLogicColor(lead.front());
    const CardList colorCards = ColorCards(logic, sortedHand, ledColor);
    const std::size_t count = lead.size();
    if (count == 1) {
        // A single-card lead is followed with any card of the led colour, or any card at all when
        // void in that colour.
        for (CardByte card : colorCards.empty() ? sortedHand : colorCards)
            candidates.push_back({card});
        return candidates;
    }
    // With too few cards of the colour, all of them are played, filled out once with the cheapest
    // cards and once with point cards.
    if (colorCards.size() < count) {
        candidates.push_back(WithFill(logic, colorCards, sortedHand, count - colorCards.size(), false));
        candidates.push_back(WithFill(logic, colorCards, sortedHand, count - colorCards.size(), true));
    }
    // Every two-card combination of the colour is a candidate, whether it is a pair or not.
    if (count == 2 && colorCards.size() >= 2) {
        for (std::size_t first = 0; first < colorCards.size(); ++first) {
            for (std::size_t second = first + 1; second < colorCards.size(); ++second)
                candidates.push_back({colorCards[first], colorCards[second]});
        }
    }
    // Plays of the lead's own structure: they can win the trick, by colour or by trump.
    const CardList structurePool = colorCards.empty() ? ColorCards(logic, sortedHand, CGameLogic::kColorTrump) : colorCards;
    if (count == 2) {
        for (const CardList& pair : Pairs(structurePool))
            candidates.push_back(pair);
    } else {
        // Each window holds count / 2 pairs. The caller checks every candidate for legality.
        for (CardList& window : TractorWindows(logic, structurePool, count / 2))
            candidates.push_back(std::move(window));
    }
    return candidates;
}

CardList ChooseLead(const CGameLogic& logic, const CardList& sortedHand, bool banker)
{
    std::vector<CardList> tractors;
    // For each colour, trump included, the longest window found is kept. Across colours, the first
    // of the longest tractors is led.
    for (std::uint8_t color = CGameLogic::kColorDiamonds; color <= CGameLogic::kColorTrump; color += 0x10) {
        const CardList colorCards = ColorCards(logic, sortedHand, color);
        for (std::size_t pairs = colorCards.size() / 2; pairs >= 2; --pairs) {
            std::vector<CardList> windows = TractorWindows(logic, colorCards, pairs);
            if (!windows.empty()) {
                tractors.push_back(windows.front());
                break;
            }
        }
    }
    if (!tractors.empty())
        return *std::max_element(tractors.begin(), tractors.end(),
                                 [](const CardList& a, const CardList& b) { return a.size() < b.size(); });

    const CardList plain = [&] {
        CardList cards;
        for (CardByte card : sortedHand) {
            if (logic.GetLogicColor(card) != CGameLogic::kColorTrump)
                cards.push_back(card);
        }
        return cards;
    }();
    // Next comes a plain pair of rank 13 or more, then a plain ace. A hand of trumps alone leads
    // its last sorted card.
    for (const CardList& pair : Pairs(plain)) {
        if (TableRules::CardRank(logic, pair.front()) >= 13)
            return pair;
    }
    for (CardByte card : plain) {
        if (TableRules::CardRank(logic, card) == kPlainAce)
            return {card};
    }
    if (plain.empty())
        return {sortedHand.back()};
    // The banker draws the defenders' trumps with its strongest, so that its plain
    // cards stand later.
    const CardList trumps = ColorCards(logic, sortedHand, CGameLogic::kColorTrump);
    // If the banker's trumps number at least half its plain cards, it leads a trump pair, or one
    // trump when it has no pair.
    if (banker && trumps.size() >= plain.size() / 2 && !trumps.empty()) {
        const std::vector<CardList> trumpPairs = Pairs(trumps);
        return trumpPairs.empty() ? CardList{trumps.front()} : trumpPairs.front();
    }
    // A low card of the shortest plain colour, to make it void; points stay home.
    CardList best;
    std::size_t shortest = sortedHand.size() + 1;
    int bestCost = 0;
    for (CardByte card : plain) {
        const std::size_t length = ColorCards(logic, sortedHand, logic.GetLogicColor(card)).size();
        // Points weigh ten times, so a card of cost 5 with 10 points costs 105. The shortest
        // colour wins, and equal lengths go to the lower cost.
        const int cost = CardCost(logic, card) + 10 * TableRules::Points({&card, 1});
        if (length < shortest || (length == shortest && cost < bestCost)) {
            shortest = length;
            bestCost = cost;
            best = {card};
        }
    }
    return best;
}

bool SameSide(std::uint16_t a, std::uint16_t b, std::uint16_t banker)
{
    // The banker is one side and the other three seats are the other.
    return (a == banker) == (b == banker);
}

} // namespace

std::uint16_t ComputerPlayer::ChooseBid(const PlayerView& view)
{
    // Playing alone against three, the banker needs a strong hand: about one hand in five
    // bids, mostly at 120, and only a much stronger one goes lower.
    const int strength = HandStrength(view.hand);
    constexpr int kThreshold = 40;
    constexpr int kStrengthPerStep = 12;
    if (strength < kThreshold)
        return kPassBid;
    // Every 12 strength above 40 lowers the bid by one step from the highest, never below the
    // lowest; a strength of 64 gives two steps. A bid that TableRules rejects against the best bid
    // so far becomes a pass.
    const int steps = (strength - kThreshold) / kStrengthPerStep;
    const int bid = std::max<int>(kLowestBid, kHighestBid - TableRules::kBidStep * steps);
    if (!TableRules::IsValidBid(static_cast<std::uint16_t>(bid), view.bestBid))
        return kPassBid;
    return static_cast<std::uint16_t>(bid);
}

std::uint8_t ComputerPlayer::ChooseTrumpColor(const PlayerView& view)
{
    return BestColor(view.hand);
}

std::vector<std::uint8_t> ComputerPlayer::ChooseBuryPositions(const PlayerView& view)
{
    const CGameLogic& logic = *view.logic;
    const CardList& hand = view.hand;
    std::vector<int> costs(hand.size());
    for (std::size_t index = 0; index < hand.size(); ++index) {
        const CardByte card = hand[index];
        const std::uint8_t color = logic.GetLogicColor(card);
        // This counts the plain cards that share the card's colour. For a trump the count is 0,
        // because IsPlainOf rejects trumps.
        const auto length = std::count_if(hand.begin(), hand.end(), [&](CardByte other) { return IsPlainOf(logic, other, color); });
        const auto copies = std::count(hand.begin(), hand.end(), card);
        // Low rank, a short colour, no points and no repeat make a card cheap to bury. Any trump
        // adds 1000, so trumps are buried last.
        int cost = TableRules::CardRank(logic, card) + 2 * static_cast<int>(length);
        cost += 30 * (TableRules::Points({&card, 1}) > 0 ? 1 : 0) + 20 * (copies > 1 ? 1 : 0);
        if (color == CGameLogic::kColorTrump)
            cost += 1000;
        costs[index] = cost;
    }
    std::vector<std::uint8_t> positions(hand.size());
    std::iota(positions.begin(), positions.end(), std::uint8_t{0});
    // The sort is stable, so equal costs keep hand order. The result holds indexes into view.hand,
    // at most kBottomCards of them.
    std::stable_sort(positions.begin(), positions.end(), [&](std::uint8_t a, std::uint8_t b) { return costs[a] < costs[b]; });
    positions.resize(std::min(positions.size(), TableRules::kBottomCards));
    return positions;
}

CardList ComputerPlayer::ChoosePlay(const PlayerView& view)
{
    const CGameLogic& logic = *view.logic;
    const CardList sortedHand = TableRules::Sorted(logic, view.hand);
    const CardList& leadPlay = view.trick[view.trickLeader];
    if (leadPlay.empty())
        return ChooseLead(logic, sortedHand, view.chair == view.banker);

    const CardList lead = TableRules::Sorted(logic, leadPlay);
    // Walks the seats after the leader in turn and stops at the first seat that has not played. It
    // tracks the current winner, its play, the trick's points and whether the banker has played.
    std::uint16_t winner = view.trickLeader;
    CardList best = lead;
    std::size_t played = 1;
    bool bankerPlayed = view.trickLeader == view.banker;
    std::uint16_t trickPoints = TableRules::Points(lead);
    for (std::uint16_t step = 1; step < kGameChairCount; ++step) {
        const std::uint16_t chair = (view.trickLeader + step) % kGameChairCount;
        if (view.trick[chair].empty())
            break;
        const CardList play = TableRules::Sorted(logic, view.trick[chair]);
        ++played;
        bankerPlayed = bankerPlayed || chair == view.banker;
        trickPoints = static_cast<std::uint16_t>(trickPoints + TableRules::Points(play));
        if (TableRules::Beats(logic, play, best, lead)) {
            winner = chair;
            best = play;
        }
    }
    // True when every other seat has played, so this play closes the trick.
    const bool last = played == kGameChairCount - 1;
    const bool partnerWins = SameSide(winner, view.chair, view.banker);
    // A partner's win is safe once the banker has played, or with a play the banker is
    // unlikely to beat.
    const bool partnerSafe = last || bankerPlayed || TableRules::PlayRank(logic, best) >= kPlainAce;

    struct Option {
        CardList play;
        bool wins;
        int points;
        int cost;
    };
    std::vector<Option> options;
    std::vector<CardList> candidates = FollowCandidates(logic, sortedHand, lead);
    // ExpiryPlay joins the candidates, and illegal candidates are dropped. If no legal candidate
    // is left, ExpiryPlay is returned unchecked.
    candidates.push_back(TableRules::ExpiryPlay(logic, sortedHand, lead));
    for (CardList& candidate : candidates) {
        CardList play = TableRules::Sorted(logic, candidate);
        if (!TableRules::IsLegalPlay(logic, play, sortedHand, lead))
            continue;
        const bool wins = TableRules::Beats(logic, play, best, lead);
        options.push_back({play, wins, TableRules::Points(play), PlayCost(logic, play)});
    }
    if (options.empty())
        return TableRules::ExpiryPlay(logic, sortedHand, lead);

    const auto pick = [&](auto better) { return std::min_element(options.begin(), options.end(), better)->play; };
    if (partnerWins && partnerSafe) {
        // Points to the partner; among equal points keep the stronger cards.
        return pick([](const Option& a, const Option& b) {
            // The most points come first. Among equal points, the lower cost without its points
            // (rank and trump surcharge) wins.
            return a.points != b.points ? a.points > b.points : a.cost - a.points < b.cost - b.points;
        });
    }
    const bool anyWin = std::any_of(options.begin(), options.end(), [](const Option& option) { return option.wins; });
    // Against an opposing winner, a winning play is chosen when the trick holds points or this
    // seat plays last. Any winning play comes first, then the cheapest.
    if (!partnerWins && anyWin && (trickPoints > 0 || last)) {
        return pick([](const Option& a, const Option& b) {
            if (a.wins != b.wins)
                return a.wins;
            return a.cost < b.cost;
        });
    }
    // Otherwise the seat gives away as few points as possible, then picks the cheapest play.
    return pick([](const Option& a, const Option& b) {
        return a.points != b.points ? a.points < b.points : a.cost < b.cost;
    });
}
