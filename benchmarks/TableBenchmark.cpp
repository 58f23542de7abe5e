#include "table/ComputerPlayer.h"
#include "table/ManualScheduler.h"
#include "table/TableServer.h"
#include "tests/rules/CardText.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

class NoListener final : public ITableListener {
public:
    void OnTableMessage(std::uint16_t, const GameMessage&) override {}
    void OnTableScene(std::uint16_t, const GameScene&) override {}
    void OnUserStatus(std::uint16_t, std::uint8_t) override {}
    void OnUserScore(std::uint16_t, std::int32_t) override {}
    void OnHandSettled(const TableHandSummary&) override {}
};

// Whole hands of four computer players, the server alone: deal to settlement, one hand
// per iteration.
void ServerHands(benchmark::State& state)
{
    ManualScheduler scheduler;
    NoListener listener;
    TableServer server(scheduler, listener,
                       TableSettings{.seed = 1, .thinkTime = std::chrono::milliseconds{0},
                                     .autoStartPause = std::chrono::milliseconds{0}});
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        server.SeatComputer(chair, "Computer");
    for (auto _ : state) {
        const std::size_t settled = server.HandsSettled();
        while (server.HandsSettled() == settled && scheduler.RunNext()) {
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(ServerHands);

// Times the computer player's choice, taking the prepared positions in turn so that no
// single deal decides the figure.
void ChooseInTurn(benchmark::State& state, const std::vector<PlayerView>& views)
{
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputerPlayer::ChoosePlay(views[next]));
        next = (next + 1) % views.size();
    }
}

// One computer player's choice on a full hand of 25 cards, following as the last of a
// trick whose leader played a pair or a single of the leader's strongest colour.
void ComputerDecision(benchmark::State& state)
{
    std::mt19937 random(20261214);
    std::vector<PlayerView> views;
    std::vector<CGameLogic> logics(64);
    for (CGameLogic& logic : logics) {
        rules_test::Cards pack = rules_test::TwoPacks();
        std::shuffle(pack.begin(), pack.end(), random);
        logic.SetTrumpColor(0x40);
        PlayerView view;
        view.logic = &logic;
        view.chair = 3;
        view.banker = 0;
        view.trickLeader = 0;
        view.hand.assign(pack.begin(), pack.begin() + 25);
        std::array<CardList, kGameChairCount> hands;
        for (std::uint16_t chair = 0; chair < 3; ++chair)
            hands[chair].assign(pack.begin() + 25 * (chair + 1), pack.begin() + 25 * (chair + 2));
        const bool leadsPair = views.size() % 2 == 0;
        PlayerView leader = view;
        leader.chair = 0;
        leader.hand = hands[0];
        leader.trick = {};
        view.trick[0] = ComputerPlayer::ChoosePlay(leader);
        if (!leadsPair)
            view.trick[0].resize(1);
        for (std::uint16_t chair = 1; chair < 3; ++chair) {
            PlayerView follower = view;
            follower.chair = chair;
            follower.hand = hands[chair];
            view.trick[chair] = ComputerPlayer::ChoosePlay(follower);
        }
        views.push_back(view);
    }
    ChooseInTurn(state, views);
}
BENCHMARK(ComputerDecision);

// The same player leading from a full hand.
void ComputerLead(benchmark::State& state)
{
    std::mt19937 random(7);
    CGameLogic logic;
    logic.SetTrumpColor(0x20);
    std::vector<PlayerView> views;
    for (int deal = 0; deal < 64; ++deal) {
        rules_test::Cards pack = rules_test::TwoPacks();
        std::shuffle(pack.begin(), pack.end(), random);
        PlayerView view;
        view.logic = &logic;
        view.chair = 0;
        view.banker = 0;
        view.trickLeader = 0;
        view.hand.assign(pack.begin(), pack.begin() + 25);
        views.push_back(view);
    }
    ChooseInTurn(state, views);
}
BENCHMARK(ComputerLead);

} // namespace

BENCHMARK_MAIN();
