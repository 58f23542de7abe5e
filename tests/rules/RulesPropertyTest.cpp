/*
 * Property tests of the card rules. Each round deals random hands from two shuffled packs under a
 * random trump, builds a random lead from one colour of one hand, and checks that the logic's
 * answers agree with each other. The follow hint must pass the follow check and be held by the
 * hand. The lowest-follow search must be accepted, and no accepted selection of its size may be
 * lower. A lead hint must analyse as a play, and the whole led colour plus any filler must be
 * legal. Sorting and removal must keep their stated orders, and random bytes are fed through every
 * entry point with two count bounds checked. Deal and the fixture share one random engine and one
 * CGameLogic, so the trump a Deal sets holds until the next Deal.
 */
#include "core/CGameLogic.h"
#include "core/LowestFollowSearch.h"
#include "tests/rules/CardText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using rules_test::Cards;
using rules_test::TwoPacks;

// Rounds per seed in each test. The lowest-search test runs a quarter of them, 500, since it may
// enumerate up to 1500 selections per seat.
constexpr int kDealsPerSeed = 2000;
// Each seed instantiates the whole suite once and seeds the fixture's engine, so a failing round
// repeats exactly under the same seed.
constexpr unsigned kSeeds[] = {1, 7, 2024, 90210};

// A deal of four sorted hands under one trump colour; the first hand took the bottom.
class Deal {
public:
    // Sets a random trump on the shared logic, then deals 33 + 3 × 25 = 108 cards from the
    // shuffled packs; the first seat's eight extra cards are the bottom. Each hand is then cut to
    // a random length: Pick(33) yields 0 to 32, so the first hand keeps 1 to 33 cards and the
    // others 1 to 25. A hand is never empty, which Lead relies on.
    Deal(std::mt19937& random, CGameLogic& logic) : m_random(random), m_logic(logic)
    {
        // Six trump codes, chosen uniformly; each Deal overwrites whatever the previous round set.
        const std::uint8_t trumps[] = {0, 0x10, 0x20, 0x30, 0x40, 0x50};
        m_logic.SetTrumpColor(trumps[Pick(std::size(trumps))]);
        Cards pack = TwoPacks();
        std::shuffle(pack.begin(), pack.end(), m_random);
        const std::size_t sizes[] = {33, 25, 25, 25};
        auto next = pack.begin();
        for (std::size_t seat = 0; seat < 4; ++seat) {
            m_hands[seat].assign(next, next + sizes[seat]);
            next += sizes[seat];
            // Later tricks: hands of every length down to one card.
            m_hands[seat].resize(sizes[seat] - Pick(sizes[seat]));
            // Every hand is kept sorted, the order in which the other CGameLogic calls in this
            // file receive cards.
            m_logic.SortCards(m_hands[seat].data(), m_hands[seat].size());
        }
    }

    const Cards& Hand(std::size_t seat) const { return m_hands[seat]; }

    // Uniform over 0 to bound − 1; every caller passes a bound of at least one. Draws advance the
    // engine shared with the fixture, so the order of calls decides the whole sequence of deals.
    std::size_t Pick(std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random); }

    // A lead of one logic colour of the leader's hand: a play the rules accept, or a
    // mixture of tractors, pairs and singles of that colour.
    Cards Lead(std::size_t leader)
    {
        const Cards& hand = m_hands[leader];
        Cards colorCards(hand.size());
        // The colour is that of a random card of the hand, so colorCards holds at least that card.
        // The buffer is sized to the hand and shrunk to the count GetColorCards returns.
        const std::uint8_t color = m_logic.GetLogicColor(hand[Pick(hand.size())]);
        colorCards.resize(m_logic.GetColorCards(hand.data(), hand.size(), color, colorCards.data()));
        // Half the leads are a single play and half a random mixture; the lead is sorted before it
        // is handed out.
        Cards lead = Pick(2) == 0 ? PlayOf(colorCards) : MixtureOf(colorCards);
        m_logic.SortCards(lead.data(), lead.size());
        return lead;
    }

private:
    Cards PlayOf(const Cards& colorCards)
    {
        TractorResult tractors;
        // With a tractor present, half the time the first one found is led. entries[0] gives its
        // length and its 2 × length cards start at entries + 2, so a length of 3 yields six cards.
        if (m_logic.FindTractors(colorCards.data(), colorCards.size(), 2, tractors) > 0 && Pick(2) == 0) {
            const std::uint8_t length = tractors.entries[0];
            return Cards(tractors.entries + 2, tractors.entries + 2 + 2 * length);
        }
        SameCardsResult pairs;
        // Otherwise, half the time when pairs exist, one random pair group is led; group i
        // occupies cards 2i and 2i + 1.
        if (CGameLogic::FindSameCards(colorCards.data(), colorCards.size(), 2, pairs) > 0 && Pick(2) == 0) {
            const std::size_t pair = Pick(pairs.groupCount);
            return Cards(pairs.cards + 2 * pair, pairs.cards + 2 * pair + 2);
        }
        // Fallback: one random card of the colour.
        return Cards{colorCards[Pick(colorCards.size())]};
    }

    // Keeps each card of the colour with a chance of one in three. When none is kept the first
    // card is led, so a lead is never empty. Such mixtures need not be plays the rules accept.
    Cards MixtureOf(const Cards& colorCards)
    {
        Cards lead;
        for (CardByte card : colorCards) {
            if (Pick(3) == 0)
                lead.push_back(card);
        }
        return lead.empty() ? Cards{colorCards.front()} : lead;
    }

    std::mt19937& m_random;
    CGameLogic& m_logic;
    // Indexed by seat, 0 to 3.
    Cards m_hands[4];
};

class RulesPropertyTest : public ::testing::TestWithParam<unsigned> {
protected:
    // Seeded from the test parameter and fresh for each test, so each TEST_P sees its own
    // reproducible stream.
    std::mt19937 random_{GetParam()};
    CGameLogic logic_;
};

// Every follower holding at least as many cards as were led must get a successful hint.
// CheckFollowCards must accept it, and it must consist only of cards of the hand. Shorter hands
// are skipped, as they cannot match the lead's count.
TEST_P(RulesPropertyTest, HintIsAlwaysAcceptedByTheFollowCheck)
{
    for (int round = 0; round < kDealsPerSeed; ++round) {
        Deal deal(random_, logic_);
        const std::size_t leader = deal.Pick(4);
        const Cards led = deal.Lead(leader);
        for (std::size_t seat = 0; seat < 4; ++seat) {
            if (seat == leader || deal.Hand(seat).size() < led.size())
                continue;
            const Cards& hand = deal.Hand(seat);
            OutCardResult proposal;
            ASSERT_TRUE(logic_.SearchOutCards(hand.data(), hand.size(), led.data(), led.size(), proposal));
            Cards selection(proposal.cards, proposal.cards + proposal.cardCount);
            // Sorted like every other selection given to CheckFollowCards in this file.
            logic_.SortCards(selection.data(), selection.size());
            ASSERT_TRUE(logic_.CheckFollowCards(selection.data(), selection.size(), led.data(), led.size(),
                                                hand.data(), hand.size()))
                << "trump " << std::hex << int{logic_.GetTrumpColor()} << "\nled " << rules_test::Text(led) << "\nhand "
                << rules_test::Text(hand) << "\nproposal " << rules_test::Text(selection);
            // Removal is tried on a temporary copy, so the hand stays intact for later seats.
            // RemoveCards answers true only when every card was held, as RemovalIsAllOrNothing
            // checks.
            ASSERT_TRUE(CGameLogic::RemoveCards(selection.data(), selection.size(), Cards(hand).data(), hand.size()))
                << "the proposal holds a card the hand does not";
        }
    }
}

// Lower, for two selections of one size: read both from the highest card down in table
// order (sort values); the first card that differs is lower in the lower selection. A
// selection that another beats card for card is therefore higher than it.
bool IsLower(const CGameLogic& logic, Cards a, Cards b)
{
    // Highest sort value first, so both lists start with their top card.
    const auto byValue = [&](CardByte x, CardByte y) { return logic.GetSortValue(x) > logic.GetSortValue(y); };
    std::sort(a.begin(), a.end(), byValue);
    std::sort(b.begin(), b.end(), byValue);
    // Cards compare by sort value only, so two different cards of equal value count as equal.
    // Example: values 9,5 against 9,7 differ at the second place, and 5 < 7, so the first is
    // lower. Identical value lists are not lower.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](CardByte x, CardByte y) {
        return logic.GetSortValue(x) < logic.GetSortValue(y);
    });
}

std::size_t Combinations(std::size_t n, std::size_t k)
{
    // Builds C(n, k) step by step: after step i, count is C(n − k + i, i), and each division is
    // exact. Example C(5, 2): 1 × 4 / 1 = 4, then 4 × 5 / 2 = 10. Callers pass k ≤ n.
    std::size_t count = 1;
    for (std::size_t i = 1; i <= k; ++i)
        count = count * (n - k + i) / i;
    return count;
}

// Every selection of `size` cards of the colour with one card replaced by a lower one, or
// two cards by two lower ones: the alternatives of the same shape that are strictly lower.
std::vector<Cards> LowerNeighbours(const CGameLogic& logic, const Cards& selection, const Cards& colorCards)
{
    // RemoveCards packs what is left at the front, so after the cut `unused` holds exactly the
    // colour's cards outside the selection. The selection must lie within the colour.
    Cards unused = colorCards;
    CGameLogic::RemoveCards(selection.data(), selection.size(), unused.data(), unused.size());
    unused.resize(colorCards.size() - selection.size());
    const auto lower = [&](CardByte x, CardByte than) { return logic.GetSortValue(x) < logic.GetSortValue(than); };
    std::vector<Cards> neighbours;
    for (std::size_t out = 0; out < selection.size(); ++out) {
        for (std::size_t in = 0; in < unused.size(); ++in) {
            // Only cards of strictly lower sort value are swapped in, so each neighbour is beaten
            // card for card by the selection.
            if (!lower(unused[in], selection[out]))
                continue;
            Cards one = selection;
            one[out] = unused[in];
            neighbours.push_back(one);
            for (std::size_t out2 = out + 1; out2 < selection.size(); ++out2) {
                // in2 starts past in, so the same unused card is never put in twice. Identical
                // cards at different places can still yield repeated neighbours.
                for (std::size_t in2 = in + 1; in2 < unused.size(); ++in2) {
                    if (!lower(unused[in2], selection[out2]))
                        continue;
                    Cards two = one;
                    two[out2] = unused[in2];
                    neighbours.push_back(two);
                }
            }
        }
    }
    return neighbours;
}

// Every selection of `size` cards of the colour, when there are few enough.
std::vector<Cards> AllSelections(const Cards& colorCards, std::size_t size)
{
    std::vector<Cards> selections;
    // The first `size` flags are set. prev_permutation then walks every arrangement of the flags
    // downward from that one, ending when it wraps back. Example for three cards and size 2: 110,
    // 101, 011, that is C(3, 2) = 3 selections, each in the colour's order.
    std::vector<bool> mask(colorCards.size(), false);
    std::fill(mask.begin(), mask.begin() + static_cast<std::ptrdiff_t>(size), true);
    do {
        Cards selection;
        for (std::size_t index = 0; index < colorCards.size(); ++index) {
            if (mask[index])
                selection.push_back(colorCards[index]);
        }
        selections.push_back(selection);
    } while (std::prev_permutation(mask.begin(), mask.end()));
    return selections;
}

TEST_P(RulesPropertyTest, LowestSearchIsAcceptedAndNothingAcceptedIsLower)
{
    // Above this many selections, only the one- and two-card lower swaps are checked instead of
    // every selection.
    constexpr std::size_t kMaxEnumerated = 1500;
    // Counts the seats actually searched, so the final check shows the property was not skipped
    // every time.
    int searched = 0;
    for (int round = 0; round < kDealsPerSeed / 4; ++round) {
        Deal deal(random_, logic_);
        const std::size_t leader = deal.Pick(4);
        const Cards led = deal.Lead(leader);
        for (std::size_t seat = 0; seat < 4; ++seat) {
            if (seat == leader)
                continue;
            const Cards& hand = deal.Hand(seat);
            Cards colorCards(hand.size());
            // A lead is of one logic colour, so its first card names that colour.
            colorCards.resize(logic_.GetColorCards(hand.data(), hand.size(), logic_.GetLogicColor(led[0]),
                                                   colorCards.data()));
            OutCardResult found;
            const bool searchedHere = LowestFollowSearch::Find(logic_, hand.data(), hand.size(), led.data(),
                                                               led.size(), found);
            // The search applies only when the hand holds more of the led colour than was led;
            // otherwise it must decline.
            if (colorCards.size() <= led.size()) {
                ASSERT_FALSE(searchedHere) << "only a hand with more of the led colour than was led is searched";
                continue;
            }
            ASSERT_TRUE(searchedHere);
            ++searched;
            const Cards selection(found.cards, found.cards + found.cardCount);
            // Takes a copy and sorts it, since CheckFollowCards is given sorted selections
            // everywhere here.
            const auto accepted = [&](Cards cards) {
                logic_.SortCards(cards.data(), cards.size());
                return logic_.CheckFollowCards(cards.data(), cards.size(), led.data(), led.size(), hand.data(),
                                               hand.size());
            };
            // Built only when an assertion fails, to print the deal behind the failure.
            const auto context = [&] {
                return "trump " + std::to_string(logic_.GetTrumpColor()) + "\nled " + rules_test::Text(led) +
                       "\nhand " + rules_test::Text(hand) + "\nfound " + rules_test::Text(selection);
            };
            ASSERT_TRUE(accepted(selection)) << context();
            // The found selection must be made wholly of the led colour and match the lead's
            // count.
            ASSERT_EQ(CGameLogic::CountContainedCards(selection.data(), selection.size(), colorCards.data(),
                                                      colorCards.size()),
                      led.size())
                << context();
            // Example: 12 cards of the colour against a lead of 3 give C(12, 3) = 220 selections,
            // all enumerated. 20 against 5 give 15504, so only neighbours are tried.
            const bool enumerable = Combinations(colorCards.size(), led.size()) <= kMaxEnumerated;
            const std::vector<Cards> others =
                enumerable ? AllSelections(colorCards, led.size()) : LowerNeighbours(logic_, selection, colorCards);
            for (const Cards& other : others) {
                // No alternative may be both lower than the found selection and accepted by the
                // follow check.
                ASSERT_FALSE(IsLower(logic_, other, selection) && accepted(other))
                    << context() << "\nlower and accepted " << rules_test::Text(other);
            }
        }
    }
    // Fails if no deal in the run ever reached the search.
    EXPECT_GT(searched, 0);
}

TEST_P(RulesPropertyTest, LeadHintIsAPlay)
{
    for (int round = 0; round < kDealsPerSeed; ++round) {
        Deal deal(random_, logic_);
        const Cards& hand = deal.Hand(deal.Pick(4));
        OutCardResult proposal;
        // With no lead (null and zero), SearchOutCards proposes a lead. Its return value is not
        // checked, only that AnalyseCards finds the cards a valid play.
        logic_.SearchOutCards(hand.data(), hand.size(), nullptr, 0, proposal);
        ASSERT_NE(logic_.AnalyseCards(proposal.cards, proposal.cardCount), CGameLogic::kPlayInvalid);
    }
}

TEST_P(RulesPropertyTest, WholeLedColourPlusAnythingIsLegal)
{
    for (int round = 0; round < kDealsPerSeed; ++round) {
        Deal deal(random_, logic_);
        const std::size_t leader = deal.Pick(4);
        const Cards led = deal.Lead(leader);
        // A follower among the three other seats: leader 3 with Pick(3) = 1 gives (3 + 2) % 4 =
        // seat 1.
        const Cards& hand = deal.Hand((leader + 1 + deal.Pick(3)) % 4);
        Cards ofColor(hand.size());
        ofColor.resize(logic_.GetColorCards(hand.data(), hand.size(), logic_.GetLogicColor(led[0]), ofColor.data()));
        // Only hands holding no more of the colour than was led, yet at least the lead's count,
        // qualify. Such a hand must play all of the colour and may fill with anything.
        if (ofColor.size() > led.size() || hand.size() < led.size())
            continue;
        Cards others = hand;
        // RemoveCards packs the cards of other colours at the front; the resize keeps just them,
        // and the shuffle makes the filler random.
        ASSERT_TRUE(CGameLogic::RemoveCards(ofColor.data(), ofColor.size(), others.data(), others.size()));
        others.resize(hand.size() - ofColor.size());
        std::shuffle(others.begin(), others.end(), random_);
        Cards selection = ofColor;
        // The filler brings the count up to the lead's: for a lead of 4 and 1 card of the colour,
        // 3 other cards are added.
        selection.insert(selection.end(), others.begin(), others.begin() + (led.size() - ofColor.size()));
        logic_.SortCards(selection.data(), selection.size());
        ASSERT_TRUE(logic_.CheckFollowCards(selection.data(), selection.size(), led.data(), led.size(), hand.data(),
                                            hand.size()))
            << "led " << rules_test::Text(led) << "\nhand " << rules_test::Text(hand) << "\nselection " << rules_test::Text(selection);
    }
}

TEST_P(RulesPropertyTest, SortIsAPermutationKeepingEqualCardsTogether)
{
    for (int round = 0; round < kDealsPerSeed; ++round) {
        Deal deal(random_, logic_);
        Cards cards = deal.Hand(deal.Pick(4));
        std::shuffle(cards.begin(), cards.end(), random_);
        Cards sorted = cards;
        logic_.SortCards(sorted.data(), sorted.size());
        // Sorting must neither add nor lose cards.
        ASSERT_TRUE(std::is_permutation(cards.begin(), cards.end(), sorted.begin()));
        for (std::size_t index = 0; index + 1 < sorted.size(); ++index) {
            const std::uint8_t high = logic_.GetSortValue(sorted[index]);
            const std::uint8_t low = logic_.GetSortValue(sorted[index + 1]);
            // Each card must fall in sort value from the one before unless both are the same byte.
            // So copies of one card lie side by side, and two different cards never share a value
            // next to each other.
            ASSERT_TRUE(high > low || sorted[index] == sorted[index + 1]) << rules_test::Text(sorted);
        }
    }
}

TEST_P(RulesPropertyTest, RemovalIsAllOrNothing)
{
    const Cards pack = TwoPacks();
    for (int round = 0; round < kDealsPerSeed; ++round) {
        Deal deal(random_, logic_);
        const Cards hand = deal.Hand(deal.Pick(4));
        // About a third of the hand, plus, half the time, one random pack card that the hand may
        // not hold or may not hold enough copies of.
        Cards removed;
        for (CardByte card : hand) {
            if (deal.Pick(3) == 0)
                removed.push_back(card);
        }
        if (deal.Pick(2) == 0)
            removed.push_back(pack[deal.Pick(pack.size())]);
        std::shuffle(removed.begin(), removed.end(), random_);

        Cards after = hand;
        const bool removedAll = CGameLogic::RemoveCards(removed.data(), removed.size(), after.data(), after.size());
        const bool allHeld = CGameLogic::CountContainedCards(removed.data(), removed.size(), hand.data(),
                                                             hand.size()) == removed.size();
        // RemoveCards must answer true exactly when every requested card is found by
        // CountContainedCards in the hand.
        ASSERT_EQ(removedAll, allHeld);
        if (!removedAll) {
            // A refused removal leaves the array untouched.
            ASSERT_EQ(after, hand);
            continue;
        }
        // Erasing one copy of each removed card from the hand, in order, gives the expected front,
        // so removal keeps the remaining cards in their order.
        Cards expected = hand;
        for (CardByte card : removed)
            expected.erase(std::find(expected.begin(), expected.end(), card));
        ASSERT_EQ(Cards(after.begin(), after.begin() + expected.size()), expected);
        // The tail past the new count is not cleared: it still holds the hand's original bytes at
        // those places.
        ASSERT_TRUE(std::equal(after.begin() + expected.size(), after.end(), hand.begin() + expected.size()))
            << "places behind the new count keep their bytes";
    }
}

TEST_P(RulesPropertyTest, ArbitraryBytesStayWithinTheRecords)
{
    std::uniform_int_distribution<int> byte(0, 255);
    const auto randomCards = [&](std::size_t count) {
        Cards cards(count);
        for (CardByte& card : cards)
            card = static_cast<CardByte>(byte(random_) % 3 == 0 ? 0x40 | (byte(random_) & 3) : byte(random_));
        return cards;
    };
    for (int round = 0; round < kDealsPerSeed; ++round) {
        // Trump and both card lists are random. Either list may be empty, and each holds at most
        // 60 cards.
        logic_.SetTrumpColor(static_cast<std::uint8_t>(byte(random_) % 0x60));
        Cards hand = randomCards(static_cast<std::size_t>(byte(random_)) % 61);
        const Cards led = randomCards(static_cast<std::size_t>(byte(random_)) % 61);
        // Both sort orders are run on the same bytes.
        logic_.SortBySequence(hand.data(), hand.size());
        logic_.SortCards(hand.data(), hand.size());
        CardStructure structure;
        logic_.AnalyseStructure(hand.data(), hand.size(), structure);
        // Only bounds are checked: the structure never counts more cards than the hand has, and a
        // proposal never exceeds the lead's count, or 2 with no lead. The results of the other
        // calls are discarded.
        ASSERT_LE(structure.singles.cardCount + structure.pairs.cardCount + structure.tractors.cardCount, hand.size());
        logic_.AnalyseCards(led.data(), led.size());
        OutCardResult proposal;
        logic_.SearchOutCards(hand.data(), hand.size(), led.data(), led.size(), proposal);
        ASSERT_LE(proposal.cardCount, led.empty() ? 2u : led.size());
        logic_.CheckFollowCards(proposal.cards, proposal.cardCount, led.data(), led.size(), hand.data(), hand.size());
        CGameLogic::RemoveCards(led.data(), led.size(), hand.data(), hand.size());
    }
}

// Runs every TEST_P once for each of the four seeds.
INSTANTIATE_TEST_SUITE_P(Seeds, RulesPropertyTest, ::testing::ValuesIn(kSeeds));

} // namespace
