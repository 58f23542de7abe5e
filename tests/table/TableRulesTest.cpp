#include "table/TableRules.h"
#include "tests/rules/CardText.h"

#include <gtest/gtest.h>

namespace {

using rules_test::Parse;

struct BeatCase {
    const char* name;
    std::uint8_t trump;
    const char* lead;
    const char* best;
    const char* play;
    bool beats;
};

class TrickOrder : public testing::TestWithParam<BeatCase> {};

TEST_P(TrickOrder, PlayBeatsTheBestOnlyWithTheLeadsStructureInOneColour)
{
    const BeatCase& c = GetParam();
    CGameLogic logic;
    logic.SetTrumpColor(c.trump);
    const CardList lead = TableRules::Sorted(logic, Parse(c.lead));
    const CardList best = TableRules::Sorted(logic, Parse(c.best));
    const CardList play = TableRules::Sorted(logic, Parse(c.play));
    EXPECT_EQ(TableRules::Beats(logic, play, best, lead), c.beats);
}

INSTANTIATE_TEST_SUITE_P(
    TableRules, TrickOrder,
    testing::Values(BeatCase{"HigherSameColour", 0x30, "S5", "S5", "SK", true},
                    BeatCase{"LowerSameColour", 0x30, "S5", "S5", "S4", false},
                    BeatCase{"OtherPlainColour", 0x30, "S5", "S5", "DA", false},
                    BeatCase{"TrumpOverPlain", 0x30, "SA", "SA", "H3", true},
                    BeatCase{"LowerTrumpOverTrump", 0x30, "SA", "H4", "H3", false},
                    BeatCase{"OtherSevenOverTrumpColourAce", 0x30, "S5", "HA", "S7", true},
                    BeatCase{"TrumpColourTwoOverOtherTwo", 0x30, "D2", "D2", "H2", true},
                    BeatCase{"OtherSevenOverTrumpColourTwo", 0x30, "H2", "H2", "C7", true},
                    BeatCase{"TrumpColourSevenOverOtherSeven", 0x30, "C7", "C7", "H7", true},
                    BeatCase{"SmallJokerOverTrumpColourSeven", 0x30, "H7", "H7", "sj", true},
                    BeatCase{"BigJokerOverSmallJoker", 0x30, "sj", "sj", "BJ", true},
                    BeatCase{"EqualOtherSevensKeepTheEarlier", 0x30, "D7", "D7", "S7", false},
                    BeatCase{"HigherPair", 0x10, "S5 S5", "S5 S5", "SK SK", true},
                    BeatCase{"TwoSinglesAgainstAPair", 0x10, "S5 S5", "S5 S5", "SK SQ", false},
                    BeatCase{"TrumpPairOverPlainPair", 0x10, "SA SA", "SA SA", "D3 D3", true},
                    BeatCase{"TrumpSinglesAgainstAPair", 0x10, "S5 S5", "S5 S5", "D3 D4", false},
                    BeatCase{"HigherTractor", 0x10, "S4 S4 S5 S5", "S4 S4 S5 S5", "S8 S8 S9 S9", true},
                    BeatCase{"TrumpTractorOverPlainTractor", 0x10, "SQ SQ SK SK", "SQ SQ SK SK", "D3 D3 D4 D4", true},
                    BeatCase{"TrumpTractorRanksByItsSevenPair", 0x30, "S4 S4 S5 S5", "HQ HQ HK HK", "H8 H8 H7 H7", true},
                    BeatCase{"TwoPairsAgainstATractor", 0x10, "S4 S4 S5 S5", "S4 S4 S5 S5", "SK SK S9 S9", false}),
    [](const testing::TestParamInfo<BeatCase>& info) { return std::string(info.param.name); });

struct TrickCase {
    const char* name;
    std::uint8_t trump;
    std::uint16_t leader;
    std::array<const char*, kGameChairCount> plays;  // by chair
    std::uint16_t winner;
};

class TrickWinners : public testing::TestWithParam<TrickCase> {};

TEST_P(TrickWinners, TheTrickGoesToTheChairWorkedOutByHand)
{
    const TrickCase& c = GetParam();
    CGameLogic logic;
    logic.SetTrumpColor(c.trump);
    std::array<CardList, kGameChairCount> plays;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        plays[chair] = Parse(c.plays[chair]);
    EXPECT_EQ(TableRules::TrickWinner(logic, plays, c.leader), c.winner);
}

INSTANTIATE_TEST_SUITE_P(
    TableRules, TrickWinners,
    testing::Values(
        TrickCase{"HighestOfTheLedColour", 0x30, 0, {"S5", "S9", "SK", "S3"}, 2},
        TrickCase{"HigherRuffOverTheFirstRuff", 0x30, 1, {"H3", "SA", "SK", "H4"}, 3},
        TrickCase{"TrumpPairOverTheLedPair", 0x30, 2, {"SA SA", "H3 H3", "S5 S5", "SK SQ"}, 1},
        TrickCase{"JokersAndSevens", 0x30, 3, {"H7", "BJ", "sj", "D7"}, 1},
        TrickCase{"HigherTrumpTractor", 0x30, 0, {"C3 C3 C4 C4", "C8 C8 C9 C9", "H5 H5 H6 H6", "HQ HQ HK HK"}, 3},
        TrickCase{"EqualCardsGoToTheEarlier", 0x20, 1, {"S5", "DA", "DA", "D3"}, 1},
        TrickCase{"ALowTrumpRuffsAnAce", 0x20, 1, {"C5", "DA", "DA", "D3"}, 0},
        TrickCase{"TwoTrumpsThatAreNoPairDoNotRuffAPair", 0x30, 0, {"S4 S4", "H2 H9", "S6 S6", "SJ S3"}, 2},
        TrickCase{"TrumpColourTwoOverTheOtherTwos", 0x10, 0, {"C2", "D2", "DA", "S2"}, 1},
        TrickCase{"PlainColourOffTheLedOneLoses", 0x40, 2, {"HA", "DK", "C3", "CT"}, 3}),
    [](const testing::TestParamInfo<TrickCase>& info) { return std::string(info.param.name); });

// Whole hands at their settlement, the outcome worked out by hand: the bottom's points
// count k times for the defenders when a defender takes the last trick (k the cards of
// its lead), they win the stake (130 - bid) / 10 when their total reaches the bid, and the
// banker pays or takes it three times.
struct SettlementCase {
    const char* name;
    std::uint16_t banker;
    std::uint16_t bid;
    std::array<std::uint16_t, kGameChairCount> caught;
    const char* buried;
    std::uint16_t lastWinner;
    std::size_t lastLeadCount;
    std::uint8_t multiplier;
    std::uint16_t defendersTotal;
    ChairScores scores;
};

class Settlements : public testing::TestWithParam<SettlementCase> {};

TEST_P(Settlements, TheHandScoresAsWorkedOutByHand)
{
    const SettlementCase& c = GetParam();
    const std::uint8_t multiplier = TableRules::BottomMultiplier(c.lastWinner, c.banker, c.lastLeadCount);
    EXPECT_EQ(multiplier, c.multiplier);
    const std::uint16_t total =
        TableRules::DefendersTotal(c.caught, c.banker, TableRules::Points(Parse(c.buried)), multiplier);
    EXPECT_EQ(total, c.defendersTotal);
    EXPECT_EQ(TableRules::HandScores(c.banker, c.bid, total), c.scores);
}

INSTANTIATE_TEST_SUITE_P(
    TableRules, Settlements,
    testing::Values(
        // 30 + 25 + 15 = 70 of 100; the banker took the last trick and keeps the bottom.
        SettlementCase{"BankerKeepsTheBottom", 0, 100, {60, 30, 25, 15}, "D5 SK D3 C4 H6 S8 S9 CJ", 0, 1, 0, 70,
                       {9, -3, -3, -3}},
        // 30 + 10 + 5 = 45, the pair doubles the bottom's 25: 95 of 80.
        SettlementCase{"APairDoublesTheBottom", 2, 80, {30, 10, 20, 5}, "ST SK D5 C3 C4 C6 C8 C9", 1, 2, 2, 95,
                       {5, 5, -15, 5}},
        // 35 + 20 + 15 = 70, a tractor of two pairs counts the bottom's 35 four times: 210.
        SettlementCase{"ATractorCountsTheBottomFourTimes", 3, 120, {35, 20, 15, 80}, "HK HK ST D5 C3 C4 C6 C8", 1,
                       4, 4, 210, {1, 1, 1, -3}},
        // 40 + 20 + 25 = 85 and a bottom without points: five short of 90.
        SettlementCase{"FiveShortOfTheBid", 1, 90, {40, 100, 20, 25}, "D3 D4 D6 D7 D8 D9 DJ DQ", 2, 1, 1, 85,
                       {-4, 12, -4, -4}},
        // 50 + 30 + 10 = 90 and the two fives of the bottom twice: exactly 110.
        SettlementCase{"ExactlyTheBid", 0, 110, {0, 50, 30, 10}, "S5 S5 D3 D4 D6 D7 D8 D9", 3, 2, 2, 110,
                       {-6, 2, 2, 2}}),
    [](const testing::TestParamInfo<SettlementCase>& info) { return std::string(info.param.name); });

TEST(TableRules, TrickGoesToTheStrongestPlayAndEqualPlaysToTheEarlier)
{
    CGameLogic logic;
    logic.SetTrumpColor(0x30);
    std::array<CardList, kGameChairCount> plays{Parse("H3"), Parse("H4"), Parse("SA"), Parse("SA")};
    EXPECT_EQ(TableRules::TrickWinner(logic, plays, 2), 1);
    plays = {Parse("S3"), Parse("D9"), Parse("SA"), Parse("SA")};
    EXPECT_EQ(TableRules::TrickWinner(logic, plays, 2), 2);
    plays = {Parse("S3"), Parse("D9"), Parse("S8"), Parse("SA")};
    EXPECT_EQ(TableRules::TrickWinner(logic, plays, 2), 3);
}

TEST(TableRules, BidsRunInTensFrom120DownTo80BelowTheBest)
{
    const std::uint16_t none = TableRules::kNoBid;
    const struct {
        std::uint16_t bid;
        std::uint16_t best;
        bool valid;
    } cases[] = {{0, none, true},    {0, 80, true},      {79, none, false},  {80, none, true},   {120, none, true},
                 {121, none, false}, {100, 100, false},  {105, 100, false},  {90, 100, true},    {95, 100, false},
                 {115, none, false}, {85, 90, false},    {110, 120, true},   {80, 90, true},     {130, none, false}};
    for (const auto& c : cases)
        EXPECT_EQ(TableRules::IsValidBid(c.bid, c.best), c.valid) << c.bid << " after " << c.best;
}

TEST(TableRules, BottomCountsByTheLastLeadWhenTheDefendersTakeIt)
{
    EXPECT_EQ(TableRules::BottomMultiplier(2, 2, 4), 0);
    EXPECT_EQ(TableRules::BottomMultiplier(1, 2, 1), 1);
    EXPECT_EQ(TableRules::BottomMultiplier(3, 2, 2), 2);
    EXPECT_EQ(TableRules::BottomMultiplier(0, 2, 6), 6);
    EXPECT_EQ(TableRules::DefendersTotal({10, 20, 30, 40}, 2, 25, 2), 10 + 20 + 40 + 50);
    EXPECT_EQ(TableRules::DefendersTotal({10, 20, 30, 40}, 0, 25, 0), 20 + 30 + 40);
}

TEST(TableRules, DefendersReachingTheBidWinTheStakeAndTheBankerPaysThreeTimes)
{
    const struct {
        std::uint16_t bid;
        std::uint16_t total;
        std::int32_t defender;
    } cases[] = {{80, 80, 5}, {80, 79, -5}, {90, 95, 4}, {100, 99, -3}, {110, 110, 2}, {120, 120, 1}, {120, 0, -1}};
    for (const auto& c : cases) {
        const ChairScores scores = TableRules::HandScores(1, c.bid, c.total);
        EXPECT_EQ(scores, (ChairScores{c.defender, -3 * c.defender, c.defender, c.defender}))
            << "bid " << c.bid << " total " << c.total;
    }
}

TEST(TableRules, OnExpiryTheBankerNamesTheColourWithTheMostPlainCards)
{
    CGameLogic logic;
    // Sevens and twos are trump whatever the colour: the spades here count for nothing.
    EXPECT_EQ(TableRules::ExpiryTrumpColor(logic, Parse("S7 S7 S2 S2 C3 C4 D3 D4 D5 BJ")), 0x10);
    EXPECT_EQ(TableRules::ExpiryTrumpColor(logic, Parse("H3 HK C4 SQ SJ S9")), 0x40);
    // Equal counts go to the highest colour.
    EXPECT_EQ(TableRules::ExpiryTrumpColor(logic, Parse("C3 C4 H3 H4 D5")), 0x30);
    EXPECT_EQ(TableRules::ExpiryTrumpColor(logic, Parse("D3 C3 H3 S3")), 0x40);
    EXPECT_EQ(TableRules::ExpiryTrumpColor(logic, Parse("S7 D2 BJ")), 0x40);
}

TEST(TableRules, ExpiryPlayIsALegalPlayOfTheHint)
{
    CGameLogic logic;
    logic.SetTrumpColor(0x20);
    const CardList hand = Parse("S3 S3 S9 D4 H5 HK");
    EXPECT_EQ(TableRules::ExpiryPlay(logic, hand, {}), TableRules::Sorted(logic, Parse("S3 S3")));
    const CardList follow = TableRules::ExpiryPlay(logic, hand, Parse("SA SA"));
    EXPECT_TRUE(TableRules::IsLegalPlay(logic, follow, hand, Parse("SA SA")));
    EXPECT_FALSE(TableRules::IsLegalPlay(logic, Parse("S9 D4"), hand, Parse("SA SA")));
    EXPECT_FALSE(TableRules::IsLegalPlay(logic, Parse("S9 D4"), hand, {}));
    EXPECT_FALSE(TableRules::IsLegalPlay(logic, Parse("HA"), hand, {}));
}

} // namespace
