#include "tests/table/TableHandChecker.h"

#include <gtest/gtest.h>

namespace {

struct BiddingCase {
    const char* name;
    std::vector<std::uint16_t> bids;  // in turn; 0 a pass
    bool fault;
};

class CheckedBidding : public testing::TestWithParam<BiddingCase> {};

// Every bid the table sends is a pass or one of 120, 110, 100, 90 and 80 below the best so
// far; the checker finds any other.
TEST_P(CheckedBidding, TheCheckerFindsEveryBidThatIsNoneOfTheTens)
{
    TableHandChecker checker;
    checker.OnMessage(0, ServerGameStart{.firstBidder = 1});
    std::uint16_t chair = 1;
    for (std::uint16_t bid : GetParam().bids) {
        const std::uint16_t next = (chair + 1) % kGameChairCount;
        checker.OnMessage(0, ServerCallScore{.callChair = chair, .score = bid, .nextChair = next});
        chair = next;
    }
    EXPECT_EQ(!checker.Faults().empty(), GetParam().fault) << testing::PrintToString(checker.Faults());
}

INSTANTIATE_TEST_SUITE_P(
    TableHandChecker, CheckedBidding,
    testing::Values(BiddingCase{"DownInTens", {120, 110, 0, 80}, false}, BiddingCase{"AllPass", {0, 0, 0, 0}, false},
                    BiddingCase{"OneHundredFifteen", {115}, true}, BiddingCase{"NinetyFiveAfterAHundred", {100, 95}, true},
                    BiddingCase{"EightyFive", {0, 0, 85}, true}, BiddingCase{"TheBestAgain", {100, 0, 100}, true},
                    BiddingCase{"AboveTheBest", {90, 110}, true}, BiddingCase{"AboveOneHundredTwenty", {130}, true},
                    BiddingCase{"BelowEighty", {70}, true}),
    [](const testing::TestParamInfo<BiddingCase>& info) { return std::string(info.param.name); });

// A new deal after a round nobody bid in starts the bidding afresh.
TEST(TableHandChecker, ANewDealStartsTheBiddingAfresh)
{
    TableHandChecker checker;
    checker.OnMessage(0, ServerGameStart{.firstBidder = 0});
    checker.OnMessage(0, ServerCallScore{.callChair = 0, .score = 80, .nextChair = kNoChair});
    checker.OnMessage(0, ServerGameStart{.firstBidder = 1});
    checker.OnMessage(0, ServerCallScore{.callChair = 1, .score = 120, .nextChair = 2});
    EXPECT_EQ(checker.Faults(), std::vector<std::string>{});
}

} // namespace
