#include "core/GameMessageWriter.h"
#include "tests/table/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

std::vector<std::uint16_t> SubCommands(const TableRecorder& recorder, std::uint16_t chair)
{
    std::vector<std::uint16_t> subs;
    for (const auto& sent : recorder.messages) {
        if (sent.chair == chair)
            subs.push_back(GameMessageWriter::SubCommandOf(sent.message));
    }
    return subs;
}

TEST_F(TableFixture, AHandSendsEveryMessageInTheOrderTheClientReadsIt)
{
    MakeComputerTable(1);
    ASSERT_TRUE(RunHands(1));
    EXPECT_EQ(recorder.checker.Faults(), std::vector<std::string>{});
    EXPECT_EQ(recorder.checker.NormalHands(), 1u);

    const std::vector<std::uint16_t> subs = SubCommands(recorder, 0);
    // The last deal of the hand: its start, the deal, one bid per chair at most, the banker.
    const auto lastStart = std::find(subs.rbegin(), subs.rend(), SUB_S_GAME_START).base() - 1;
    std::size_t at = static_cast<std::size_t>(lastStart - subs.begin());
    EXPECT_EQ(subs[++at], SUB_S_SEND_CARD);
    std::size_t bids = 0;
    while (subs[++at] == SUB_S_CALL_SCORE)
        ++bids;
    EXPECT_GE(bids, 1u);
    EXPECT_LE(bids, 4u);
    EXPECT_EQ(subs[at], SUB_S_BANKER_BOTTOM);
    EXPECT_EQ(subs[++at], SUB_S_TRUMP_COLOR);
    EXPECT_EQ(subs[++at], SUB_S_GAME_PLAY);
    // Tricks of four plays and their end, until the settlement.
    int tricks = 0;
    while (at + 5 < subs.size() && subs[at + 1] == SUB_S_OUT_CARD) {
        for (int play = 0; play < 4; ++play)
            EXPECT_EQ(subs[++at], SUB_S_OUT_CARD) << "trick " << tricks;
        EXPECT_EQ(subs[++at], SUB_S_TRICK_END) << "trick " << tricks;
        ++tricks;
    }
    EXPECT_GE(tricks, 7);
    EXPECT_LE(tricks, 25);
    ASSERT_LT(at + 1, subs.size());
    EXPECT_EQ(subs[++at], SUB_S_GAME_END);
    EXPECT_EQ(at + 1, subs.size());

    // The fourth play of each trick names no next player; every other names the next chair.
    const auto plays = recorder.Received<ServerOutCard>(0);
    for (std::size_t index = 0; index < plays.size(); ++index) {
        const std::uint16_t expected = index % 4 == 3 ? kNoChair : (plays[index].outChair + 1) % 4;
        EXPECT_EQ(plays[index].nextChair, expected) << index;
    }
}

TEST_F(TableFixture, SettlementUpdatesEveryScoreThenTheStatuses)
{
    MakeComputerTable(2);
    ASSERT_TRUE(RunHands(1));
    const ChairScores hand = recorder.Received<ServerGameEnd>(0).back().handScores;
    ASSERT_EQ(recorder.hands.size(), 1u);
    EXPECT_EQ(recorder.hands[0].scores, hand);
    ASSERT_EQ(recorder.scores.size(), 4u);
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        EXPECT_EQ(recorder.scores[chair], std::make_pair(chair, hand[chair]));
        EXPECT_EQ(server->SeatAt(chair).score, hand[chair]);
    }
    // Everybody sits while the last hand stays on the table; when the next hand is about to
    // start the seats turn ready, then play.
    using Statuses = std::vector<std::pair<std::uint16_t, std::uint8_t>>;
    const Statuses seated = {{0, 2}, {1, 2}, {2, 2}, {3, 2}};
    EXPECT_EQ(Statuses(recorder.statuses.end() - 4, recorder.statuses.end()), seated);
    const std::size_t settled = recorder.statuses.size();
    ASSERT_TRUE(scheduler.RunNext());
    const Statuses next = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 5}, {1, 5}, {2, 5}, {3, 5}};
    EXPECT_EQ(Statuses(recorder.statuses.begin() + static_cast<std::ptrdiff_t>(settled), recorder.statuses.end()), next);
}

// A person who has not pressed Start keeps the computer players seated: no seat turns ready
// (which would clear its last trick on the person's table) until the person starts.
TEST_F(TableFixture, AfterTheSettlementTheComputersTurnReadyOnlyWhenThePersonStarts)
{
    using Statuses = std::vector<std::pair<std::uint16_t, std::uint8_t>>;
    MakeTable(TableSettings{.seed = 2, .thinkTime = 0ms});
    server->SeatPerson(0, "Person", true);
    for (std::uint16_t chair = 1; chair < kGameChairCount; ++chair)
        server->SeatComputer(chair, "Computer");
    server->SetReady(0);
    ASSERT_TRUE(RunHands(1));
    const std::size_t settled = recorder.statuses.size();
    scheduler.RunUntilIdle(100);
    EXPECT_EQ(scheduler.PendingCount(), 0u);
    EXPECT_EQ(Statuses(recorder.statuses.end() - 4, recorder.statuses.end()),
              (Statuses{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(recorder.statuses.size(), settled);
    EXPECT_EQ(server->Status(), GAME_STATUS_FREE);

    server->SetReady(0);
    ASSERT_TRUE(scheduler.RunNext());
    EXPECT_EQ(Statuses(recorder.statuses.begin() + static_cast<std::ptrdiff_t>(settled), recorder.statuses.end()),
              (Statuses{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 5}, {1, 5}, {2, 5}, {3, 5}}));
    EXPECT_EQ(server->Status(), GAME_STATUS_CALL_SCORE);
}

TEST_F(TableFixture, TheSameSeedPlaysTheSameHandsAndAnotherSeedDealsOthers)
{
    const auto play = [this](std::uint32_t seed) {
        recorder = TableRecorder{};
        MakeComputerTable(seed);
        EXPECT_TRUE(RunHands(2));
        return recorder.Received<ServerOutCard>(1);
    };
    const auto first = play(11);
    EXPECT_EQ(play(11), first);
    EXPECT_NE(play(12), first);
}

TEST_F(PersonTable, ThreePassedDealsMakeTheThirdFirstBidderTheBankerAt120)
{
    StartHand();
    std::vector<std::uint16_t> firstBidders;
    for (int deal = 0; deal < 3; ++deal) {
        const std::uint16_t first = server->CurrentChair();
        firstBidders.push_back(first);
        for (std::uint16_t step = 0; step < kGameChairCount; ++step)
            Send((first + step) % kGameChairCount, ClientCallScore{0});
        if (deal < 2)
            scheduler.AdvanceBy(TableRules::kRedealPause);
    }
    EXPECT_EQ(recorder.Received<ServerGameStart>(0).size(), 3u);
    EXPECT_EQ(firstBidders[1], (firstBidders[0] + 1) % 4);
    EXPECT_EQ(firstBidders[2], (firstBidders[0] + 2) % 4);
    EXPECT_EQ(server->Status(), GAME_STATUS_CALL_COLOR);
    EXPECT_EQ(server->SceneFor(0).banker, firstBidders[2]);
    EXPECT_EQ(server->SceneFor(0).bid, 120);
    EXPECT_TRUE(server->Refusals().empty());
}

// The last pass and the client's word that nobody bid stay readable for a moment; nobody
// moves in that pause, and the time limit of the last bidder does not run on.
TEST_F(PersonTable, ARoundNobodyBidInIsDealtAgainAfterAPause)
{
    StartHand();
    scheduler.AdvanceBy(5s);
    const std::uint16_t first = server->CurrentChair();
    for (std::uint16_t step = 0; step < kGameChairCount; ++step)
        Send((first + step) % kGameChairCount, ClientCallScore{0});
    const std::size_t sent = recorder.messages.size();
    EXPECT_EQ(server->CurrentChair(), kNoChair);
    Send((first + 1) % kGameChairCount, ClientCallScore{100});
    EXPECT_EQ(server->Refusals(), (std::vector{TableRefusal::NotYourTurn}));
    scheduler.AdvanceBy(2s - 1ms);
    EXPECT_EQ(recorder.messages.size(), sent);
    scheduler.AdvanceBy(1ms);
    EXPECT_EQ(recorder.Received<ServerGameStart>(0).size(), 2u);
    EXPECT_EQ(server->CurrentChair(), (first + 1) % kGameChairCount);
    EXPECT_EQ(server->Status(), GAME_STATUS_CALL_SCORE);
}

TEST_F(PersonTable, ABidOf80EndsTheRoundAtOnceAndAnInvalidBidInTurnIsAPass)
{
    StartHand();
    const std::uint16_t first = server->CurrentChair();
    Send(first, ClientCallScore{100});
    Send((first + 1) % 4, ClientCallScore{105});  // not below the best: a pass
    Send((first + 2) % 4, ClientCallScore{95});   // not a bid in tens: a pass
    Send((first + 3) % 4, ClientCallScore{80});
    const auto calls = recorder.Received<ServerCallScore>(0);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].score, 0);
    EXPECT_EQ(calls[2].score, 0);
    EXPECT_EQ(calls[3].score, 80);
    EXPECT_EQ(calls[3].nextChair, kNoChair);
    EXPECT_EQ(server->SceneFor(0).banker, (first + 3) % 4);
    EXPECT_TRUE(server->Refusals().empty());
}

TEST_F(PersonTable, TheBottomAndTheBuriedCardsReachOnlyTheBanker)
{
    StartHand();
    ToPlay();
    const std::uint16_t banker = server->SceneFor(0).banker;
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        EXPECT_EQ(recorder.Received<ServerBankerBottom>(chair).back().bottomCards.size(), chair == banker ? 8u : 0u);
        EXPECT_EQ(recorder.Received<ServerGamePlay>(chair).back().buriedCards.size(), chair == banker ? 8u : 0u);
        EXPECT_EQ(server->SceneFor(chair).buriedCards.size(), chair == banker ? 8u : 0u);
    }
    // The buried cards are the banker's first eight dealt cards, as the positions said.
    const auto dealt = recorder.Received<ServerSendCard>(banker).back();
    EXPECT_EQ(recorder.Received<ServerGamePlay>(banker).back().buriedCards,
              CardList(dealt.cards.begin(), dealt.cards.begin() + 8));
    EXPECT_EQ(server->SceneFor(banker).handCounts[banker], 25);
}

TEST_F(PersonTable, SceneShowsEachChairOnlyItsOwnHandAndTheTimeGone)
{
    StartHand();
    scheduler.AdvanceBy(7s);
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        const GameScene scene = server->SceneFor(chair);
        EXPECT_EQ(scene.status, GAME_STATUS_CALL_SCORE);
        EXPECT_EQ(scene.timeLimits, TableRules::kTimeLimits);
        for (std::uint16_t other = 0; other < 4; ++other) {
            EXPECT_EQ(scene.handCounts[other], 25);
            EXPECT_EQ(scene.hands[other].size(), other == chair ? 25u : 0u);
        }
        EXPECT_EQ(scene.elapsedByte, 7);
        EXPECT_EQ(scene.elapsedWord, 7);
        EXPECT_EQ(scene.passedDeals, 0);
    }
}

TEST_F(PersonTable, OnEachTimeLimitTheTableMovesForTheChair)
{
    StartHand();
    const auto limitOf = [](std::uint8_t status) -> std::chrono::milliseconds {
        const GameTimeLimits& limits = TableRules::kTimeLimits;
        switch (status) {
        case GAME_STATUS_CALL_SCORE: return std::chrono::seconds{limits.callScore};
        case GAME_STATUS_CALL_COLOR: return std::chrono::seconds{limits.callColor};
        case GAME_STATUS_SEND_CONCEAL: return std::chrono::seconds{limits.sendConceal};
        default: return std::chrono::seconds{limits.outCard} + TableRules::kPlayGrace;
        }
    };
    // Walk the phases on the clock alone, checking nobody moves a moment early: three
    // passed deals with the pauses before the new deals, the forced banker's trump, the
    // burying and the first trick, after which every chair is on auto-play.
    std::uint8_t expectedTrump = 0;
    for (int step = 0; step < 20; ++step) {
        const std::size_t before = recorder.messages.size();
        const std::uint16_t chair = server->CurrentChair();
        const std::uint8_t status = server->Status();
        if (status == GAME_STATUS_CALL_COLOR)
            expectedTrump = TableRules::ExpiryTrumpColor(CGameLogic{}, Hand(chair));
        scheduler.AdvanceBy((chair == kNoChair ? TableRules::kRedealPause : limitOf(status)) - 1ms);
        EXPECT_EQ(recorder.messages.size(), before) << "step " << step;
        scheduler.AdvanceBy(1ms);
        EXPECT_GT(recorder.messages.size(), before) << "step " << step;
        if (status == GAME_STATUS_PLAY) {
            EXPECT_NE(server->CurrentChair(), chair) << "step " << step;
        }
    }
    // Every chair is on auto-play now: the hand has run to its end.
    ASSERT_EQ(recorder.hands.size(), 1u);
    EXPECT_EQ(recorder.Received<ServerTrustee>(0).size(), 4u);
    const std::uint16_t banker = recorder.hands[0].banker;
    EXPECT_EQ(recorder.hands[0].bid, 120);
    EXPECT_EQ(recorder.Received<ServerTrumpColor>(0).back().trumpColor, expectedTrump);
    EXPECT_EQ(recorder.Received<ServerGamePlay>(banker).back().buriedCards,
              recorder.Received<ServerBankerBottom>(banker).back().bottomCards);
    ASSERT_TRUE(RunHands(1));
    EXPECT_EQ(recorder.checker.Faults(), std::vector<std::string>{});
    EXPECT_TRUE(server->Refusals().empty());
    EXPECT_EQ(server->Fallbacks(), 0u);
}

// The table plays for a person whose play time ran out and puts it on auto-play, as the
// client says.
TEST_F(PersonTable, APlayOnTheTimeLimitPutsThePersonOnAutoPlay)
{
    StartHand();
    ToPlay();
    const std::uint16_t banker = server->CurrentChair();
    const std::size_t before = recorder.messages.size();
    scheduler.AdvanceBy(std::chrono::seconds{TableRules::kTimeLimits.outCard} + TableRules::kPlayGrace);
    // To each of the four chairs: the auto-play, then the play.
    ASSERT_EQ(recorder.messages.size(), before + 8);
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        EXPECT_EQ(recorder.messages[before + chair].message, (GameMessage{ServerTrustee{banker, 1}}));
        EXPECT_TRUE(std::holds_alternative<ServerOutCard>(recorder.messages[before + 4 + chair].message));
    }
    EXPECT_EQ(server->SceneFor(0).trustee[banker], 1);
    EXPECT_EQ(server->SceneFor(0).trustee[(banker + 1) % 4], 0);
    EXPECT_EQ(server->Fallbacks(), 0u);
}

// The client switches auto-play off at every settlement: between hands that is done without
// an answer, which would only tell the user "你取消了托管功能" after every hand.
TEST_F(PersonTable, BetweenHandsEndingAutoPlayIsNotAnswered)
{
    MakeTable(TableSettings{.seed = 5, .thinkTime = 0ms});
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        server->SeatPerson(chair, "Person " + std::to_string(chair));
    Send(2, ClientTrustee{1});
    EXPECT_EQ(recorder.Received<ServerTrustee>(0), (std::vector{ServerTrustee{2, 1}}));
    Send(2, ClientTrustee{0});
    EXPECT_EQ(recorder.Received<ServerTrustee>(0), (std::vector{ServerTrustee{2, 1}}));
    EXPECT_FALSE(server->SeatAt(2).trustee);
    EXPECT_TRUE(server->Refusals().empty());
}

TEST_F(PersonTable, AutoPlayMovesForTheChairAfterTheThinkingPauseAndIsEchoed)
{
    StartHand();
    const std::uint16_t chair = server->CurrentChair();
    Send(chair, ClientTrustee{1});
    const auto echoed = recorder.Received<ServerTrustee>(3);
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0], (ServerTrustee{chair, 1}));
    scheduler.RunNext();
    EXPECT_EQ(recorder.Received<ServerCallScore>(0).size(), 1u);
    EXPECT_EQ(recorder.Received<ServerCallScore>(0)[0].callChair, chair);
    EXPECT_EQ(server->SceneFor(0).trustee[chair], 1);
}

TEST_F(PersonTable, LeavingDuringAHandDismissesIt)
{
    StartHand();
    ToBurying();
    server->RequestLeave(2);
    const auto ends = recorder.Received<ServerGameEnd>(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].endKind, GameEndKind::Dismissed);
    EXPECT_EQ(ends[0].dealtHands[0].size(), 25u);
    EXPECT_EQ(server->Status(), GAME_STATUS_FREE);
    EXPECT_EQ(scheduler.PendingCount(), 0u);
    EXPECT_EQ(recorder.checker.Faults(), std::vector<std::string>{});
}

TEST_F(PersonTable, HurryAndSignalCardsAreEchoedToEveryChair)
{
    StartHand();
    Send(1, ClientHurry{3});
    Send(2, ClientSignalCard{{0x11, 0x22}});
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        EXPECT_EQ(recorder.Received<ServerHurry>(chair), (std::vector{ServerHurry{1, 3}}));
        EXPECT_EQ(recorder.Received<ServerSignalCard>(chair), (std::vector{ServerSignalCard{2, {0x11, 0x22}}}));
    }
    EXPECT_EQ(server->SceneFor(0).signalCards[2], (CardList{0x11, 0x22}));
}

TEST_F(PersonTable, WithoutManualStartTheTableStartsEachHandAndAutoPlaysTheChairThatAsks)
{
    MakeTable(TableSettings{.seed = 3, .thinkTime = 0ms, .manualStart = false, .autoStartPause = 2s});
    server->SeatPerson(0, "Person", true);
    for (std::uint16_t chair = 1; chair < 4; ++chair)
        server->SeatComputer(chair, "Computer");
    scheduler.AdvanceBy(2s - 1ms);
    EXPECT_EQ(server->Status(), GAME_STATUS_FREE);
    scheduler.RunNext();
    EXPECT_EQ(scheduler.Now(), 2s);
    EXPECT_EQ(server->Status(), GAME_STATUS_CALL_SCORE);
    const auto subs = SubCommands(recorder, 0);
    ASSERT_GE(subs.size(), 3u);
    EXPECT_EQ(subs[2], SUB_S_TRUSTEE);
    ASSERT_TRUE(RunHands(3));
    // Every deal announces the chair on auto-play, a new deal after nobody bid included.
    EXPECT_EQ(recorder.Received<ServerTrustee>(0).size(), recorder.Received<ServerGameStart>(0).size());
    EXPECT_GT(recorder.Received<ServerGameStart>(0).size(), 3u);
    EXPECT_EQ(recorder.checker.Faults(), std::vector<std::string>{});
    EXPECT_TRUE(server->Refusals().empty());
}

} // namespace
