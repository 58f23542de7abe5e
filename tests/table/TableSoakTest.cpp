#include "tests/table/TableFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace std::chrono_literals;

// Hands per run: short in the suite; set MARDLE_TABLE_SOAK_HANDS for a long run by hand.
std::size_t SoakHands(std::size_t fallback)
{
    const char* text = std::getenv("MARDLE_TABLE_SOAK_HANDS");
    return text != nullptr && std::atol(text) > 0 ? static_cast<std::size_t>(std::atol(text)) : fallback;
}

constexpr std::size_t kHandsPerSeed = 10;
// No hand of four computer players with no thinking time and the table's own start
// pause takes this long on the table's clock: a hand that does has stalled.
constexpr auto kHandTimeBound = 10s;

TEST_F(TableFixture, SoakOfComputerPlayersSettlesEveryHandByTheRules)
{
    const std::size_t hands = SoakHands(200);
    std::size_t settled = 0;
    for (std::uint32_t seed = 1; settled < hands; ++seed) {
        recorder = TableRecorder{};
        MakeTable(TableSettings{.seed = seed, .thinkTime = 0ms, .autoStartPause = 1s});
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            server->SeatComputer(chair, "Computer");
        const std::size_t target = std::min(kHandsPerSeed, hands - settled);
        for (std::size_t hand = 1; hand <= target; ++hand) {
            const auto started = scheduler.Now();
            ASSERT_TRUE(RunHands(hand)) << "seed " << seed << " stalled in hand " << hand;
            ASSERT_LT(scheduler.Now() - started, kHandTimeBound) << "seed " << seed << " hand " << hand;
        }
        ASSERT_EQ(recorder.checker.Faults(), std::vector<std::string>{}) << "seed " << seed;
        ASSERT_EQ(recorder.checker.NormalHands(), target) << "seed " << seed;
        ASSERT_TRUE(server->Refusals().empty()) << "seed " << seed;
        ASSERT_EQ(server->Fallbacks(), 0u) << "seed " << seed;
        settled += target;
    }
}

// A chair that never moves: the table plays every one of its turns on the time limit.
TEST_F(TableFixture, SoakWithASilentPersonFinishesOnTheTimeLimits)
{
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        recorder = TableRecorder{};
        MakeTable(TableSettings{.seed = seed, .thinkTime = 0ms, .manualStart = false});
        server->SeatPerson(seed % kGameChairCount, "Silent");
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
            if (chair != seed % kGameChairCount)
                server->SeatComputer(chair, "Computer");
        }
        ASSERT_TRUE(RunHands(2)) << "seed " << seed;
        EXPECT_EQ(recorder.checker.Faults(), std::vector<std::string>{}) << "seed " << seed;
        EXPECT_EQ(server->Fallbacks(), 0u) << "seed " << seed;
    }
}

} // namespace
