/*
 * Checks two CGameLogic services against hand-written card text. FollowCheckTest runs a table of
 * cases through CheckFollowCards, each under its own trump and with led cards, hand and selection
 * first sorted into the logic's order. HintTest asks SearchOutCards for a proposal under hearts
 * trump unless a test sets another, sorts it and compares its text. Where cards were led, it also
 * confirms that CheckFollowCards accepts the proposal, so the hint and the follow check answer to
 * the same rules.
 */
#include "core/CGameLogic.h"
#include "tests/rules/CardText.h"

#include <gtest/gtest.h>

using rules_test::Cards;
using rules_test::Parse;
using rules_test::Text;

namespace {

// The name becomes the test name, trump is the byte given to SetTrumpColor, the three strings are
// card text, and accepted is the expected answer.
struct FollowCase {
    const char* name;
    std::uint8_t trump;
    const char* led;
    const char* hand;
    const char* selection;
    bool accepted;
};

class FollowCheckTest : public ::testing::TestWithParam<FollowCase> {
protected:
    Cards Sorted(std::string_view text) const { return rules_test::Sorted(logic_, text); }

    CGameLogic logic_;
};

TEST_P(FollowCheckTest, DecidesWhetherTheSelectionMayFollow)
{
    const FollowCase& c = GetParam();
    ASSERT_TRUE(logic_.SetTrumpColor(c.trump));
    const Cards led = Sorted(c.led);
    const Cards hand = Sorted(c.hand);
    const Cards selection = Sorted(c.selection);
    // RemoveCards runs on a temporary copy, so it only proves the hand holds every selected card;
    // the hand passed on below still contains the selection.
    ASSERT_TRUE(CGameLogic::RemoveCards(selection.data(), selection.size(), Cards(hand).data(), hand.size()))
        << "the hand must hold the selection";
    EXPECT_EQ(logic_.CheckFollowCards(selection.data(), selection.size(), led.data(), led.size(), hand.data(),
                                      hand.size()),
              c.accepted);
}

// Under trump 0x30 (hearts) the cases assert the following: the selection must match the led
// count, and a player short of the led colour may add others while one holding it may not. A held
// three-pair tractor must answer a led one. Against two-pair tractors only, one tractor plus a
// pair from the other is accepted and a tractor with a lone pair is refused. A held pair must be
// given against led pairs.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowCheckTest,
    ::testing::Values(
        FollowCase{"WrongCount", 0x30, "SK SK", "SQ SJ S9", "SQ", false},
        FollowCase{"MixedWithEveryLedCard", 0x30, "SK SK", "S9 D5 D4 C3", "S9 D4", true},
        FollowCase{"MixedMissingALedCard", 0x30, "SK SK", "S9 S8 D5 D4", "S9 D4", false},
        FollowCase{"OtherColourWithNoneLeft", 0x30, "SK", "D5 D4 C3", "C3", true},
        FollowCase{"OtherColourWhileHoldingLed", 0x30, "SK", "S3 D5", "D5", false},
        FollowCase{"TrumpLedFollowedByJoker", 0x30, "H9", "BJ D5", "BJ", true},
        FollowCase{"TwoPairTractorAndSinglesAgainstHeldThreePairs", 0x30, "SK SK SQ SQ SJ SJ",
                   "S6 S6 S5 S5 S4 S4 S9 S3 D3", "S5 S5 S4 S4 S9 S3", false},
        FollowCase{"HeldThreePairTractorGiven", 0x30, "SK SK SQ SQ SJ SJ", "S6 S6 S5 S5 S4 S4 S9 S3 D3",
                   "S6 S6 S5 S5 S4 S4", true},
        FollowCase{"TwoTractorsGiveTractorPlusItsPair", 0x30, "ST ST S9 S9 S8 S8",
                   "SA SA SQ SQ SJ SJ S6 S6 S5 S5 D3 C4", "SQ SQ SJ SJ S6 S6", true},
        FollowCase{"TwoTractorsGiveTractorPlusLonePair", 0x30, "ST ST S9 S9 S8 S8",
                   "SA SA SQ SQ SJ SJ S6 S6 S5 S5 D3 C4", "SA SA SQ SQ SJ SJ", false},
        FollowCase{"TwoPairsLedHeldPairLeftOut", 0x30, "SK SK S9 S9", "S6 S5 S5 S4 S3 D4", "S6 S5 S4 S3", false},
        FollowCase{"TwoPairsLedHeldPairGiven", 0x30, "SK SK S9 S9", "S6 S5 S5 S4 S3 D4", "S5 S5 S4 S3", true},
        FollowCase{"TwoPairsLedTractorPairsCount", 0x30, "SK SK S9 S9", "S6 S6 S5 S5 S3 D4", "S6 S6 S5 S5", true},
        FollowCase{"PairLedNoPairHeld", 0x30, "SK SK", "S6 S5 S4 D4", "S6 S5", true}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

class HintTest : public ::testing::Test {
protected:
    Cards Sorted(std::string_view text) const { return rules_test::Sorted(logic_, text); }

    Cards Hint(const Cards& hand, const Cards& led) const
    {
        OutCardResult proposal;
        // The search must report success even with nothing to propose, as
        // OversizedInputProposesNothing expects. Sorting makes the expected text independent of
        // the order the proposal lists its cards.
        EXPECT_TRUE(logic_.SearchOutCards(hand.data(), hand.size(), led.data(), led.size(), proposal));
        Cards cards(proposal.cards, proposal.cards + proposal.cardCount);
        logic_.SortCards(cards.data(), cards.size());
        return cards;
    }

    bool Follows(const Cards& selection, const Cards& led, const Cards& hand) const
    {
        return logic_.CheckFollowCards(selection.data(), selection.size(), led.data(), led.size(), hand.data(),
                                       hand.size());
    }

    void SetUp() override { ASSERT_TRUE(logic_.SetTrumpColor(CGameLogic::kColorHearts)); }

    CGameLogic logic_;
};

TEST_F(HintTest, LeadWithoutPairIsTheLowestCard)
{
    EXPECT_EQ(Text(Hint(Sorted("SA SK D9 D3"), {})), "D3");
}

TEST_F(HintTest, LeadWithPairsIsTheHighestPair)
{
    EXPECT_EQ(Text(Hint(Sorted("SA S9 S9 D3 D3 C4"), {})), "S9 S9");
}

TEST_F(HintTest, ShortOfTheLedColourGivesAllOfItAndTheLowestOthers)
{
    // Under hearts trump the colour weights are spades 160, diamonds 120 and clubs 80. So after
    // both spades the lowest others are CK and C8, ahead of D9 and D4.
    const Cards hand = Sorted("S5 S3 D9 D4 CK C8");
    const Cards led = Sorted("SK SK S9 S9");
    const Cards proposal = Hint(hand, led);
    EXPECT_EQ(Text(proposal), "S5 S3 CK C8");
    EXPECT_TRUE(Follows(proposal, led, hand));
}

TEST_F(HintTest, TractorLedTakesTheLongestTractorThenTheLowestPairsOfTheNext)
{
    // With no spade king SA SA stands alone, so the longest tractor is Q-J of two pairs, and the
    // third pair is the lower pair of the 6-5 run, S5 S5.
    const Cards hand = Sorted("SA SA SQ SQ SJ SJ S6 S6 S5 S5 D3 C4");
    const Cards led = Sorted("ST ST S9 S9 S8 S8");
    const Cards proposal = Hint(hand, led);
    EXPECT_EQ(Text(proposal), "SQ SQ SJ SJ S5 S5");
    EXPECT_TRUE(Follows(proposal, led, hand));
}

TEST_F(HintTest, PairsAndSinglesAreTheLowest)
{
    // One pair and two singles were led; of the pairs kings and nines the nines are given, then
    // the two lowest spades left, S5 and S4.
    const Cards hand = Sorted("SA SK SK SJ S9 S9 S5 S4 D3");
    const Cards led = Sorted("SQ SQ ST S8");
    const Cards proposal = Hint(hand, led);
    EXPECT_EQ(Text(proposal), "S9 S9 S5 S4");
    EXPECT_TRUE(Follows(proposal, led, hand));
}

TEST_F(HintTest, TrumpRunsReadDifferentlyBesideAJokerPairAndTheHintStaysLegal)
{
    // With the joker pair the hand's trump pairs read as A-K and 4-3-2; without it
    // the sequence sort moves the aces below the 2s. Taken as written, the hint's
    // proposal (both runs, the jacks and the diamond 2) reads 4-3-2-A only and is refused;
    // the joker pair comes in and, of the rest, the jack is lower than the diamond 2.
    ASSERT_TRUE(logic_.SetTrumpColor(CGameLogic::kColorSpades));
    const Cards hand = Sorted("sj sj H7 C7 D7 S2 S2 D2 SA SA SK SK SJ SJ S4 S4 S3 S3 HK HT HT H9 H6 H5 CK CT C8 C4 "
                              "DK DQ");
    const Cards led = Sorted("S7 S7 SQ ST ST S9 S9 S8 S8 S6 S6 S5 S5");
    const Cards asWritten = Sorted("S2 S2 D2 SA SA SK SK SJ SJ S4 S4 S3 S3");
    EXPECT_FALSE(Follows(asWritten, led, hand));

    const Cards proposal = Hint(hand, led);
    EXPECT_EQ(Text(proposal), "sj sj S2 S2 SA SA SK SK SJ S4 S4 S3 S3");
    EXPECT_TRUE(Follows(proposal, led, hand));
    EXPECT_TRUE(Follows(Sorted("sj sj S2 S2 D2 SA SA SK SK S4 S4 S3 S3"), led, hand)) << "accepted, but higher";
}

TEST_F(HintTest, WhenNoSingleExchangeHelpsTheHintSearchesThePairSets)
{
    // The single joker of the proposal keeps the joker pair from being exchanged in.
    ASSERT_TRUE(logic_.SetTrumpColor(CGameLogic::kColorSpades));
    // The hand holds fourteen trumps for a 13-card trump lead, so exactly one is left out: the
    // refused set leaves out a joker, the proposal a jack.
    const Cards hand = Sorted("sj sj S2 S2 SA SA SK SK SJ SJ S4 S4 S3 S3 HK H9 DQ");
    const Cards led = Sorted("S7 S7 SQ ST ST S9 S9 S8 S8 S6 S6 S5 S5");
    EXPECT_FALSE(Follows(Sorted("sj S2 S2 SA SA SK SK SJ SJ S4 S4 S3 S3"), led, hand));

    const Cards proposal = Hint(hand, led);
    EXPECT_EQ(Text(proposal), "sj sj S2 S2 SA SA SK SK SJ S4 S4 S3 S3");
    EXPECT_TRUE(Follows(proposal, led, hand));
}

TEST_F(HintTest, RefusedProposalGivesWayToTheLowestAcceptedSelection)
{
    // The hand's trumps read as the tractors A-K and 3-2; the rules' proposal (the 2-A-K
    // run, the lowest pairs 5-5 and 3-3, the 4 and the diamond 2) reads 3-2-A only and is
    // refused. Of the accepted selections the heart 2s are needlessly high.
    ASSERT_TRUE(logic_.SetTrumpColor(CGameLogic::kColorClubs));
    const Cards hand = Sorted("C7 H7 H7 C2 C2 H2 H2 D2 D2 CA CA CK CK C5 C5 C4 C3 C3 HA H8 ST S8");
    const Cards led = Sorted("D7 CQ CQ CJ CJ CT CT C9 C9 C8 C8 C4");
    EXPECT_FALSE(Follows(Sorted("C2 C2 D2 CA CA CK CK C5 C5 C4 C3 C3"), led, hand));
    EXPECT_TRUE(Follows(Sorted("C2 C2 H2 H2 D2 CA CA CK CK C4 C3 C3"), led, hand));

    const Cards proposal = Hint(hand, led);
    // Compared with the accepted selection above, the proposal gives D2 D2 and C5 in place of H2
    // H2 and a D2, keeping the led count of 12.
    EXPECT_EQ(Text(proposal), "C2 C2 D2 D2 CA CA CK CK C5 C4 C3 C3");
    EXPECT_TRUE(Follows(proposal, led, hand));
}

TEST_F(HintTest, ProposalBesideAJokerPairWithAceKingThreeTwoIsLegal)
{
    // Ten trumps with a joker pair, against trump leads of 6, 8, 5 and 4 cards; only the size and
    // the legality of each proposal are checked.
    const Cards hand = Sorted("BJ BJ HA HA HK HK H3 H3 H2 H2 S4 D5");
    for (const char* ledText : {"H9 H9 H8 H8 H7 H7", "H9 H9 H8 H8 H7 H7 H6 H6", "HJ HJ HT HT H5", "H9 H9 H8 H8"}) {
        const Cards led = Sorted(ledText);
        const Cards proposal = Hint(hand, led);
        EXPECT_EQ(proposal.size(), led.size()) << ledText;
        EXPECT_TRUE(Follows(proposal, led, hand)) << ledText << " -> " << Text(proposal);
    }
}

TEST_F(HintTest, OversizedInputProposesNothing)
{
    // Sixty-one cards is the count the size-checked functions in GameLogicTest refuse. Here the
    // search is still expected to succeed, with an empty proposal.
    const Cards hand(61, rules_test::Card("S9"));
    const Cards led = Parse("SK");
    EXPECT_TRUE(Hint(hand, led).empty());
}

} // namespace
