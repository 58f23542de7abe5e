/*
 * Pins CGameLogic's rule tables and card-set helpers to fixed numbers. Most tests run under hearts
 * trump through GameLogicTest, whose Sorted puts card text into the logic's order first. The
 * tables cover pack sizes, colour weights, sort and sequence values and points. The helpers cover
 * sorting, play types, pairs, tractors, structure, colour runs, containment and removal, and
 * several cases check that a 61-card input is refused or left untouched.
 */
#include "core/CGameLogic.h"
#include "tests/rules/CardText.h"

#include <gtest/gtest.h>

#include <set>

using rules_test::Cards;
using rules_test::Parse;
using rules_test::Text;

namespace {

class GameLogicTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(logic_.SetTrumpColor(CGameLogic::kColorHearts)); }

    Cards Sorted(std::string_view text) const { return rules_test::Sorted(logic_, text); }

    CGameLogic logic_;
};

TEST(GameLogicPackTest, PackCountSetsDealSizesAndRefusesOtherCounts)
{
    CGameLogic logic;
    EXPECT_EQ(logic.GetPackCount(), 2);
    EXPECT_EQ(logic.GetBottomCardCount(), 0);
    struct Case {
        std::uint8_t packs;
        std::uint8_t expectedPacks, bottom, perPlayer;
    };
    // One pack of 54 splits into 6 bottom cards and four hands of 12, and two packs of 108 into 8
    // and four of 25. A count of 0 is taken as one pack and 3 as two.
    for (const Case& c : {Case{1, 1, 6, 12}, Case{0, 1, 6, 12}, Case{2, 2, 8, 25}, Case{3, 2, 8, 25}}) {
        logic.SetPackCount(c.packs);
        EXPECT_EQ(logic.GetPackCount(), c.expectedPacks) << int{c.packs};
        EXPECT_EQ(logic.GetBottomCardCount(), c.bottom) << int{c.packs};
        EXPECT_EQ(logic.GetCardsPerPlayer(), c.perPlayer) << int{c.packs};
    }
    logic.SetTrumpColor(CGameLogic::kColorSpades);
    // Reset clears the deal sizes and the trump; spades weigh 160 again, as with no trump, and the
    // trump rank reads 2.
    logic.Reset();
    EXPECT_EQ(logic.GetBottomCardCount(), 0);
    EXPECT_EQ(logic.GetCardsPerPlayer(), 0);
    EXPECT_EQ(logic.GetTrumpColor(), 0);
    EXPECT_EQ(logic.GetColorWeight(4), 160);
    EXPECT_EQ(logic.GetTrumpRank(), 2);
}

TEST(GameLogicWeightTest, TrumpColourWeightsAlternateRedAndBlack)
{
    struct Case {
        std::uint8_t trump;
        std::uint8_t diamonds, clubs, hearts, spades;
    };
    // With no trump (0x00) or 0x50 the weights run diamonds 40, clubs 80, hearts 120 and spades
    // 160. The trump colour takes 200, as colour 5 does in every case, and the rest are ordered so
    // red and black alternate: under clubs, hearts 120, spades 80, diamonds 40.
    for (const Case& c : {Case{0x00, 40, 80, 120, 160}, Case{0x10, 200, 80, 120, 160}, Case{0x20, 40, 200, 120, 80},
                          Case{0x30, 120, 80, 200, 160}, Case{0x40, 40, 80, 120, 200}, Case{0x50, 40, 80, 120, 160}}) {
        CGameLogic logic;
        ASSERT_TRUE(logic.SetTrumpColor(c.trump));
        EXPECT_EQ(logic.GetColorWeight(1), c.diamonds) << std::hex << int{c.trump};
        EXPECT_EQ(logic.GetColorWeight(2), c.clubs) << std::hex << int{c.trump};
        EXPECT_EQ(logic.GetColorWeight(3), c.hearts) << std::hex << int{c.trump};
        EXPECT_EQ(logic.GetColorWeight(4), c.spades) << std::hex << int{c.trump};
        EXPECT_EQ(logic.GetColorWeight(5), 200);
    }
    CGameLogic logic;
    EXPECT_FALSE(logic.SetTrumpColor(0x60));
    EXPECT_EQ(logic.GetTrumpColor(), 0);
}

TEST_F(GameLogicTest, SortValuesPutTrumpAboveEveryPlainColour)
{
    struct Case {
        const char* card;
        std::uint8_t sortValue, sequenceValue, logicColor;
    };
    // A card's sort value here is its colour weight plus its sequence value, the ace counting 14:
    // SA gives 160 + 14 = 174, DK 120 + 13 = 133, C3 80 + 3 = 83 and the trump H3 200 + 3 = 203.
    // The 7s and 2s of other colours and the jokers have sequence value 0, and every card valued
    // 200 or more has logic colour 0x50.
    for (const Case& c : {Case{"BJ", 235, 0, 0x50}, Case{"sj", 234, 0, 0x50}, Case{"H7", 226, 7, 0x50},
                          Case{"S7", 225, 0, 0x50}, Case{"D7", 224, 0, 0x50}, Case{"C7", 223, 0, 0x50},
                          Case{"H2", 220, 2, 0x50}, Case{"S2", 219, 0, 0x50}, Case{"HA", 214, 14, 0x50},
                          Case{"H3", 203, 3, 0x50}, Case{"SA", 174, 14, 0x40}, Case{"DK", 133, 13, 0x10},
                          Case{"C3", 83, 3, 0x20}}) {
        const CardByte card = rules_test::Card(c.card);
        EXPECT_EQ(logic_.GetSortValue(card), c.sortValue) << c.card;
        EXPECT_EQ(logic_.GetSequenceValue(card), c.sequenceValue) << c.card;
        EXPECT_EQ(logic_.GetLogicColor(card), c.logicColor) << c.card;
    }
}

TEST(GameLogicSortValueTest, NoTwoCardsShareASortValueUnderAnyTrump)
{
    for (std::uint8_t trump : {0x00, 0x10, 0x20, 0x30, 0x40, 0x50}) {
        CGameLogic logic;
        logic.SetTrumpColor(trump);
        std::set<std::uint8_t> values;
        for (std::uint8_t color = 0x10; color <= 0x40; color += 0x10) {
            for (std::uint8_t value = 1; value <= 13; ++value)
                values.insert(logic.GetSortValue(static_cast<CardByte>(color | value)));
        }
        values.insert(logic.GetSortValue(CGameLogic::kSmallJoker));
        values.insert(logic.GetSortValue(CGameLogic::kBigJoker));
        // The 52 plain cards and two jokers give 54 distinct values only if no two collide, under
        // each of the six trump bytes.
        EXPECT_EQ(values.size(), 54u) << std::hex << int{trump};
    }
}

TEST_F(GameLogicTest, TrumpTwoSitsDirectlyAboveTrumpAce)
{
    EXPECT_TRUE(logic_.IsNextSequence(rules_test::Card("H2"), rules_test::Card("HA")));
    EXPECT_FALSE(logic_.IsNextSequence(rules_test::Card("HA"), rules_test::Card("H2")));
    EXPECT_TRUE(logic_.IsNextSequence(rules_test::Card("H8"), rules_test::Card("H7")));
    EXPECT_TRUE(logic_.IsNextSequence(rules_test::Card("SA"), rules_test::Card("SK")));
    // S8 and S6 are not adjacent although S7 is taken into the trump under hearts, and the jokers
    // form no sequence.
    EXPECT_FALSE(logic_.IsNextSequence(rules_test::Card("S8"), rules_test::Card("S6")));
    EXPECT_FALSE(logic_.IsNextSequence(rules_test::Card("BJ"), rules_test::Card("sj")));
}

TEST_F(GameLogicTest, PointsCountFivesTensAndKings)
{
    const Cards cards = Parse("D5 CT HK SA BJ S5 H7");
    // D5 5, CT 10, HK 10 and S5 5 make 30; SA, BJ and H7 count nothing.
    EXPECT_EQ(CGameLogic::GetCardPoints(cards.data(), cards.size()), 30);
}

TEST_F(GameLogicTest, SortOrdersTrumpThenAlternatingColours)
{
    EXPECT_EQ(Text(Sorted("D3 S9 BJ H2 C7 HA H7 sj S2 H9 CK S9 DA")),
              "BJ sj H7 C7 H2 S2 HA H9 S9 S9 DA D3 CK");

    Cards tooMany(61, rules_test::Card("D3"));
    tooMany.back() = rules_test::Card("BJ");
    const Cards before = tooMany;
    // Sixty-one cards are past the size SortCards accepts, so the array comes back unchanged, the
    // big joker still last.
    logic_.SortCards(tooMany.data(), tooMany.size());
    EXPECT_EQ(tooMany, before);
}

TEST_F(GameLogicTest, PlayTypes)
{
    struct Case {
        const char* cards;
        std::uint8_t type;
    };
    // Here 1 is a single, 2 a pair and 5 a tractor. Everything else is 0, including the joker
    // pairs, pairs of different colours, a value gap, 2-A-K, a plain ace among trumps and an empty
    // selection.
    for (const Case& c : {Case{"BJ BJ sj sj", 0}, Case{"H2 H2 HA HA", 5}, Case{"HA HA H2 H2", 5},
                          Case{"H8 H8 H7 H7 H6 H6", 5}, Case{"H3 H3 H2 H2", 5}, Case{"H2 H2 HA HA HK HK", 0},
                          Case{"S9", 1}, Case{"S9 S9", 2}, Case{"S9 S8", 0}, Case{"S9 S9 S8 S8", 5},
                          Case{"S8 S8 S6 S6", 0}, Case{"S9 S9 S8", 0}, Case{"S9 S9 D8 D8", 0},
                          Case{"S7 S7 C7 C7", 0}, Case{"H2 SA HA H2", 0}, Case{"", 0}}) {
        const Cards cards = Parse(c.cards);
        EXPECT_EQ(logic_.AnalyseCards(cards.data(), cards.size()), c.type) << c.cards;
    }
    const Cards tooMany(61, rules_test::Card("S9"));
    EXPECT_EQ(logic_.AnalyseCards(tooMany.data(), tooMany.size()), 0);
}

TEST_F(GameLogicTest, SequenceSortPutsTheTrumpAcePairBelowTheTwos)
{
    Cards cards = Parse("H2 HK HA H3 H2 HK HA H3");
    logic_.SortBySequence(cards.data(), cards.size());
    // Without a joker pair the trump aces move after the twos, so the run reads 3-2-A, as
    // TractorTest's first case expects.
    EXPECT_EQ(Text(cards), "HK HK H3 H3 H2 H2 HA HA");

    // Two different aces in front must not turn into one ace twice.
    cards = Parse("H2 SA HA H2");
    logic_.SortBySequence(cards.data(), cards.size());
    EXPECT_EQ(Text(cards), "SA HA H2 H2");
}

TEST_F(GameLogicTest, SameCardsFindsEveryPairHighestFirst)
{
    const Cards cards = Sorted("SK SQ SK SJ SJ S9");
    SameCardsResult pairs;
    // FindSameCards returns the number of groups and fills them highest first; with no group of
    // three, both the count and cardCount are 0.
    EXPECT_EQ(CGameLogic::FindSameCards(cards.data(), cards.size(), 2, pairs), 2);
    EXPECT_EQ(Text(Cards(pairs.cards, pairs.cards + pairs.cardCount)), "SK SK SJ SJ");
    EXPECT_EQ(CGameLogic::FindSameCards(cards.data(), cards.size(), 3, pairs), 0);
    EXPECT_EQ(pairs.cardCount, 0);
    const Cards tooMany(61, rules_test::Card("S9"));
    EXPECT_EQ(CGameLogic::FindSameCards(tooMany.data(), tooMany.size(), 2, pairs), 0);
}

struct TractorCase {
    const char* cards;
    std::uint8_t tractorCount, cardCount, longestPosition, longestLength;
    const char* firstTractor;
};

class TractorTest : public GameLogicTest, public ::testing::WithParamInterface<TractorCase> {};

TEST_P(TractorTest, FindsRunsOfPairs)
{
    const TractorCase& c = GetParam();
    const Cards cards = Sorted(c.cards);
    TractorResult tractors;
    EXPECT_EQ(logic_.FindTractors(cards.data(), cards.size(), 2, tractors), c.tractorCount);
    EXPECT_EQ(tractors.cardCount, c.cardCount);
    EXPECT_EQ(tractors.longestPosition, c.longestPosition);
    EXPECT_EQ(tractors.longestLength, c.longestLength);
    if (c.tractorCount > 0) {
        EXPECT_EQ(tractors.entries[1], 2);
        // Each tractor entry in entries holds its pair count, then the group size, then its cards,
        // so the next entry starts 2 + 2 × pairs later. In "SK SK SQ SQ S5 S5 S4 S4 S3 S3" the K-Q
        // entry fills indexes 0 to 5, and the longest run, 5-4-3, starts at 6.
        EXPECT_EQ(Text(Cards(tractors.entries + 2, tractors.entries + 2 + 2 * tractors.entries[0])), c.firstTractor);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TractorTest,
    ::testing::Values(TractorCase{"HA HA HK HK H3 H3 H2 H2", 1, 6, 0, 3, "H3 H3 H2 H2 HA HA"},
                      // A joker pair keeps the aces on top: the runs read A-K and 3-2.
                      TractorCase{"BJ BJ HA HA HK HK H3 H3 H2 H2", 2, 8, 0, 2, "HA HA HK HK"},
                      TractorCase{"H8 H8 H7 H7 H6 H6 S7 S7", 1, 6, 0, 3, "H8 H8 H7 H7 H6 H6"},
                      TractorCase{"SK SK SQ SQ S5 S5 S4 S4 S3 S3", 2, 10, 6, 3, "SK SK SQ SQ"},
                      TractorCase{"BJ BJ sj sj S7 S7", 0, 0, 0, 0, ""},
                      TractorCase{"SK SK S9 S9", 0, 0, 0, 0, ""}));

TEST_F(GameLogicTest, StructureCountsEveryCardOnce)
{
    const Cards cards = Sorted("SK SK SQ SQ SJ S9 S9 S5");
    CardStructure structure;
    // The eight cards are each counted once: the K-Q tractor's 4, the nine pair's 2 and the
    // singles SJ and S5; cards of two logic colours are refused.
    ASSERT_TRUE(logic_.AnalyseStructure(cards.data(), cards.size(), structure));
    EXPECT_EQ(structure.logicColor, 0x40);
    EXPECT_EQ(structure.tractors.cardCount, 4);
    EXPECT_EQ(Text(Cards(structure.pairs.cards, structure.pairs.cards + structure.pairs.cardCount)), "S9 S9");
    EXPECT_EQ(Text(Cards(structure.singles.cards, structure.singles.cards + structure.singles.cardCount)), "SJ S5");
    EXPECT_EQ(structure.singles.groupCount, 2);

    const Cards mixed = Sorted("SK D3");
    EXPECT_FALSE(logic_.AnalyseStructure(mixed.data(), mixed.size(), structure));
}

TEST_F(GameLogicTest, ColourRunStopsAtTheFirstOtherColour)
{
    const Cards cards = Parse("S9 S8 D3 S4");
    Cards out(cards.size());
    // GetColorCards copies from the front only while the colour matches, so D3 stops it at 2 and
    // the later S4 is not taken.
    EXPECT_EQ(logic_.GetColorCards(cards.data(), cards.size(), 0x40, out.data()), 2u);
    EXPECT_EQ(logic_.GetCardsLogicColor(cards.data(), cards.size()), 0x40);
    EXPECT_EQ(logic_.GetCardsLogicColor(cards.data(), 3), 0);
}

TEST_F(GameLogicTest, ContainmentMatchesOneToOne)
{
    const Cards a = Parse("S9 S9 S9 D3");
    const Cards b = Parse("S9 D3 S9");
    // Each card of the second set pairs with at most one card of the first: both S9s and the D3
    // find a partner, giving 3.
    EXPECT_EQ(CGameLogic::CountContainedCards(a.data(), a.size(), b.data(), b.size()), 3u);
    const Cards tooMany(61, rules_test::Card("S9"));
    EXPECT_EQ(CGameLogic::CountContainedCards(a.data(), a.size(), tooMany.data(), tooMany.size()), 0u);
}

TEST_F(GameLogicTest, RemovalOfAMissingCardChangesNothing)
{
    Cards hand = Parse("S9 S8 D3 D3");
    const Cards before = hand;
    const Cards missing = Parse("S8 D4");
    // A missing D4, or a third D3 where two are held, fails the whole removal and leaves the hand
    // as it was.
    EXPECT_FALSE(CGameLogic::RemoveCards(missing.data(), missing.size(), hand.data(), hand.size()));
    EXPECT_EQ(hand, before);

    const Cards twice = Parse("D3 D3 D3");
    EXPECT_FALSE(CGameLogic::RemoveCards(twice.data(), twice.size(), hand.data(), hand.size()));
    EXPECT_EQ(hand, before);

    const Cards present = Parse("D3 S9");
    EXPECT_TRUE(CGameLogic::RemoveCards(present.data(), present.size(), hand.data(), hand.size()));
    // The kept cards S8 and D3 are packed to the front in order; the vector keeps four entries,
    // and the test pins the two trailing slots to D3 D3.
    EXPECT_EQ(Text(hand), "S8 D3 D3 D3");

    Cards tooMany(61, rules_test::Card("S9"));
    EXPECT_FALSE(CGameLogic::RemoveCards(present.data(), 1, tooMany.data(), tooMany.size()));
}

} // namespace
