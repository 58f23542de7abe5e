/*
 * Times the card rules on shared, fixed deals: sorting a 33-card hand, checking a proposed follow,
 * searching a hint when following or when leading, and one hand that forces the search to exchange
 * pairs. The tables are built once through Shared() and reused by every benchmark but the last,
 * and each benchmark walks them in turn so no single deal decides the figure.
 */
#include "core/CGameLogic.h"
#include "tests/rules/CardText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using rules_test::Cards;
using rules_test::TwoPacks;

// Full hands from shuffled two-pack deals under spades trump: the banker's 33 cards and
// a defender's 25, a lead of one colour from the banker's hand and the defender's
// proposal to follow it.
struct Table {
    Cards bankerHand;
    Cards followerHand;
    Cards led;
    Cards selection;
};

Cards LeadOf(const CGameLogic& logic, const Cards& hand)
{
    // Sized to the whole hand so GetColorCards has room for every card, then cut to the count it
    // returns.
    Cards trumps(hand.size());
    trumps.resize(logic.GetColorCards(hand.data(), hand.size(), CGameLogic::kColorTrump, trumps.data()));
    TractorResult tractors;
    // A tractor is preferred; the slice reads entries[0] as its number of pairs and takes twice
    // that many cards starting at entries + 2.
    if (logic.FindTractors(trumps.data(), trumps.size(), 2, tractors) > 0)
        return Cards(tractors.entries + 2, tractors.entries + 2 + 2 * tractors.entries[0]);
    SameCardsResult pairs;
    if (CGameLogic::FindSameCards(trumps.data(), trumps.size(), 2, pairs) > 0)
        return Cards(pairs.cards, pairs.cards + 2);
    // With neither a tractor nor a pair among the trumps, the lead is the hand's first card; the
    // hand always has 33 cards, so front() is valid.
    return Cards{hand.front()};
}

std::vector<Table> MakeTables(const CGameLogic& logic)
{
    // A fixed seed makes every run build the same 256 tables.
    std::mt19937 random(20261214);
    std::vector<Table> tables(256);
    for (Table& table : tables) {
        Cards pack = TwoPacks();
        std::shuffle(pack.begin(), pack.end(), random);
        // Positions 0 to 32 go to the banker and 33 to 57 to the defender; the rest of the two
        // packs is not dealt.
        table.bankerHand.assign(pack.begin(), pack.begin() + 33);
        table.followerHand.assign(pack.begin() + 33, pack.begin() + 58);
        logic.SortCards(table.bankerHand.data(), table.bankerHand.size());
        logic.SortCards(table.followerHand.data(), table.followerHand.size());
        table.led = LeadOf(logic, table.bankerHand);
        OutCardResult proposal;
        // The defender's selection is the hint's own proposal, so the follow check later judges a
        // choice the search actually makes.
        logic.SearchOutCards(table.followerHand.data(), table.followerHand.size(), table.led.data(), table.led.size(),
                             proposal);
        table.selection.assign(proposal.cards, proposal.cards + proposal.cardCount);
        logic.SortCards(table.selection.data(), table.selection.size());
    }
    return tables;
}

struct Fixture {
    Fixture() { logic.SetTrumpColor(CGameLogic::kColorSpades); }
    CGameLogic logic;
    // The tables are built once, from this fixture's logic, when the fixture is constructed.
    std::vector<Table> tables = MakeTables(logic);
};

const Fixture& Shared()
{
    // Constructed on the first call and then shared by all benchmarks that use it.
    static const Fixture fixture;
    return fixture;
}

void BM_SortHandOf33(benchmark::State& state)
{
    const Fixture& fixture = Shared();
    // The banker hands are shuffled again with their own seed, so each sort starts from an
    // unsorted hand.
    std::mt19937 random(7);
    std::vector<Cards> shuffled;
    for (const Table& table : fixture.tables) {
        shuffled.push_back(table.bankerHand);
        std::shuffle(shuffled.back().begin(), shuffled.back().end(), random);
    }
    std::size_t next = 0;
    Cards hand;
    for (auto _ : state) {
        // next wraps through the shuffled hands; copying keeps the stored hands unsorted for the
        // following rounds.
        hand = shuffled[next++ % shuffled.size()];
        fixture.logic.SortCards(hand.data(), hand.size());
        benchmark::DoNotOptimize(hand.data());
    }
}
BENCHMARK(BM_SortHandOf33);

void BM_FollowCheck(benchmark::State& state)
{
    const Fixture& fixture = Shared();
    std::size_t next = 0;
    for (auto _ : state) {
        const Table& table = fixture.tables[next++ % fixture.tables.size()];
        benchmark::DoNotOptimize(fixture.logic.CheckFollowCards(table.selection.data(), table.selection.size(),
                                                                table.led.data(), table.led.size(),
                                                                table.followerHand.data(), table.followerHand.size()));
    }
}
BENCHMARK(BM_FollowCheck);

void BM_HintFollowing(benchmark::State& state)
{
    const Fixture& fixture = Shared();
    std::size_t next = 0;
    OutCardResult proposal;
    for (auto _ : state) {
        const Table& table = fixture.tables[next++ % fixture.tables.size()];
        fixture.logic.SearchOutCards(table.followerHand.data(), table.followerHand.size(), table.led.data(),
                                     table.led.size(), proposal);
        benchmark::DoNotOptimize(proposal.cardCount);
    }
}
BENCHMARK(BM_HintFollowing);

void BM_HintLeading(benchmark::State& state)
{
    const Fixture& fixture = Shared();
    std::size_t next = 0;
    OutCardResult proposal;
    for (auto _ : state) {
        const Table& table = fixture.tables[next++ % fixture.tables.size()];
        // A null led list with a count of 0 makes the search propose a lead instead of a follow.
        fixture.logic.SearchOutCards(table.bankerHand.data(), table.bankerHand.size(), nullptr, 0, proposal);
        benchmark::DoNotOptimize(proposal.cardCount);
    }
}
BENCHMARK(BM_HintLeading);

// A follower whose trump pairs read differently without the joker pair: the first
// proposal is refused and pairs are exchanged until the follow check accepts one.
void BM_HintWithPairExchange(benchmark::State& state)
{
    CGameLogic logic;
    logic.SetTrumpColor(CGameLogic::kColorSpades);
    // A fixed 30-card hand and a 13-card lead, sorted once before the loop so only the search is
    // timed.
    Cards hand = {0x5E, 0x5E, 0x37, 0x27, 0x17, 0x42, 0x42, 0x12, 0x41, 0x41, 0x4D, 0x4D, 0x4B, 0x4B, 0x44,
                  0x44, 0x43, 0x43, 0x3D, 0x3A, 0x3A, 0x39, 0x36, 0x35, 0x2D, 0x2A, 0x28, 0x24, 0x1D, 0x1C};
    Cards led = {0x47, 0x47, 0x4C, 0x4A, 0x4A, 0x49, 0x49, 0x48, 0x48, 0x46, 0x46, 0x45, 0x45};
    logic.SortCards(hand.data(), hand.size());
    logic.SortCards(led.data(), led.size());
    OutCardResult proposal;
    for (auto _ : state) {
        logic.SearchOutCards(hand.data(), hand.size(), led.data(), led.size(), proposal);
        benchmark::DoNotOptimize(proposal.cardCount);
    }
}
BENCHMARK(BM_HintWithPairExchange);

} // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
