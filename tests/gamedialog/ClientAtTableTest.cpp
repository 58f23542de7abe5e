#include "tests/gamedialog/HandFixture.h"

#include "table/ManualScheduler.h"
#include "table/TableServer.h"
#include "view/ITableSound.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;
using Button = CGameClientView::Button;

// Carries the table's messages for chair 1 to the client through the kernel's queue, and the
// seats' statuses and scores as the kernel's user events. A watcher without permission is
// sent what a server sends such a watcher: no cards of the watched hand, of the bottom or of
// the buried cards.
class ClientLink final : public ITableListener {
public:
    IKernelTestFeed* feed = nullptr;
    bool hideCards = false;
    // The users at the table as the kernel holds them (a user id of 0: not there yet).
    std::array<KernelUserSetup, kGameChairCount> users{};

    // Puts a user at the chair, or seats the one there again under the name.
    void Seat(std::uint16_t chair, const KernelUserSetup& user)
    {
        const bool present = users[chair].userId != 0;
        users[chair] = user;
        if (present)
            feed->UpdateUser(user, KernelUserEvent::Update);
        else
            feed->AddUser(user);
    }

    void OnTableMessage(std::uint16_t chair, const GameMessage& message) override
    {
        if (chair != OwnChair)
            return;
        std::vector<std::uint8_t> body = GameMessageWriter::WriteMessage(message);
        if (hideCards && std::holds_alternative<ServerSendCard>(message))
            body.clear();
        if (hideCards && std::holds_alternative<ServerBankerBottom>(message))
            body = GameMessageWriter::WriteMessage(
                ServerBankerBottom{.banker = std::get<ServerBankerBottom>(message).banker});
        if (hideCards && std::holds_alternative<ServerGamePlay>(message))
            body = GameMessageWriter::WriteMessage(ServerGamePlay{});
        feed->QueueSocketMessage(100, GameMessageWriter::SubCommandOf(message), body.data(),
                                 static_cast<std::uint16_t>(body.size()));
    }
    void OnTableScene(std::uint16_t chair, const GameScene& scene) override
    {
        if (chair != OwnChair)
            return;
        const auto body = GameMessageWriter::WriteBody(scene);
        feed->QueueGameScene(scene.status, 0, body.data(), static_cast<std::uint16_t>(body.size()));
    }
    void OnUserStatus(std::uint16_t chair, std::uint8_t status) override
    {
        users[chair].status = status;
        feed->UpdateUser(users[chair], KernelUserEvent::NetState);
    }
    void OnUserScore(std::uint16_t chair, std::int32_t score) override
    {
        users[chair].score.lScore = score;
        feed->UpdateUser(users[chair], KernelUserEvent::Score);
    }
    void OnHandSettled(const TableHandSummary&) override { ++handsSettled; }

    std::size_t handsSettled = 0;
};

// The real client at chair 1 of a real table on a manual clock: the table's messages reach
// the client through the kernel's queue, the client's answers reach the table, and the
// table's clock moves only when the test says so, after the client has read everything.
class ClientAtTable : public HandTest {
protected:
    enum class Others { Computers, People };

    void Open(std::uint32_t seed, Others others, bool autoPlay = false)
    {
        link.feed = feed;
        server = std::make_unique<TableServer>(scheduler, link, TableSettings{.seed = seed, .thinkTime = 0ms});
        server->SeatPerson(OwnChair, "Player", autoPlay);
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
            if (chair != OwnChair && others == Others::Computers)
                server->SeatComputer(chair, "Computer");
            else if (chair != OwnChair)
                server->SeatPerson(chair, "Person");
        }
        // The own chair is the local user's, unless the local user watches its player.
        const bool watching = dialog->IsLookonMode();
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
            KernelUserSetup user;
            const bool own = chair == OwnChair && !watching;
            user.userId = own ? dialog->GetUserItemByChair(OwnChair)->GetUserID() : 9001 + chair;
            user.nickname = own || chair == OwnChair ? "Player" : others == Others::Computers ? "Computer" : "Person";
            user.chair = chair;
            user.status = server->SeatAt(chair).status;
            link.Seat(chair, user);
        }
        const auto flags = GameMessageWriter::WriteBody(ServerTableFlags{.keepSeat = 0, .manualStart = 1});
        feed->QueueSocketMessage(100, SUB_S_TABLE_FLAGS, flags.data(), static_cast<std::uint16_t>(flags.size()));
        link.OnTableScene(OwnChair, server->SceneFor(OwnChair));
        Pump();
    }

    // StartBtn, and every seat that the test moves for is ready: the hand is dealt.
    void StartHand()
    {
        dialog->OnStartGame();
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            server->SetReady(chair);
        Step();
        ASSERT_EQ(server->Status(), GAME_STATUS_CALL_SCORE);
    }

    // Delivers what the table sent and gives the table what the client answered, until
    // neither has anything more.
    void Pump()
    {
        do {
            Settle();
        } while (ForwardClientMessages());
    }

    bool ForwardClientMessages()
    {
        const std::vector<KernelSentMessage>& sent = feed->SentMessages();
        const bool any = forwarded < sent.size();
        for (; forwarded < sent.size(); ++forwarded) {
            if (sent[forwarded].mainCmd == 100)
                server->OnClientMessage(OwnChair, sent[forwarded].subCmd, sent[forwarded].body);
        }
        return any;
    }

    // The table's next step (a computer player's move, a pause or a time limit).
    bool Step()
    {
        if (!scheduler.RunNext())
            return false;
        Pump();
        return true;
    }

    void Send(std::uint16_t chair, const GameMessage& message)
    {
        server->OnClientMessage(chair, message);
        Pump();
    }

    void FinishDealAnimation()
    {
        while (TimerRuns(CGameClientDlg::TimerDealCards))
            dialog->OnTimer(CGameClientDlg::TimerDealCards);
    }

    bool Shown(Button button)
    {
        const CLE_ImageButton* widget = dialog->GetView().GetButton(button);
        return widget != nullptr && widget->is_visible();
    }
    bool Shown(CLE_ImageButton* widget) { return widget != nullptr && widget->is_visible(); }

    int RowCount(std::uint16_t chair)
    {
        const CLE_GameCard_SS* row = dialog->GetView().GetHandCards(dialog->ChairToViewSeat(chair));
        return row != nullptr && row->is_visible() ? row->GetCardCount() : 0;
    }

    // What the client shows agrees with the table: status, every seat's cards and trick
    // points, and exactly the controls of the own chair's move.
    void ExpectInStep(const std::string& where)
    {
        SCOPED_TRACE(where);
        const std::uint8_t status = server->Status();
        ASSERT_EQ(Status(), status);
        if (status == GAME_STATUS_FREE) {
            EXPECT_TRUE(Shown(Button::Start));
            return;
        }
        FinishDealAnimation();
        const GameScene scene = server->SceneFor(OwnChair);
        // The other seats' rows are hidden at a player's table; their counts are kept.
        EXPECT_EQ(RowCount(OwnChair), scene.handCounts[OwnChair]);
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
            EXPECT_EQ(State().handCounts[chair], scene.handCounts[chair]) << "chair " << chair;
            if (status == GAME_STATUS_PLAY) {
                EXPECT_EQ(dialog->GetView().GetUserCatchScore(dialog->ChairToViewSeat(chair)), scene.caughtPoints[chair])
                    << "chair " << chair;
            }
        }
        const bool ownMove = server->CurrentChair() == OwnChair;
        EXPECT_EQ(Shown(dialog->GetView().GetCallScoreButton(0)), ownMove && status == GAME_STATUS_CALL_SCORE);
        EXPECT_EQ(Shown(dialog->GetView().GetCallColorButton(0)), ownMove && status == GAME_STATUS_CALL_COLOR);
        EXPECT_EQ(Shown(Button::SendConceal), ownMove && status == GAME_STATUS_SEND_CONCEAL);
        EXPECT_EQ(Shown(Button::OutCard), ownMove && status == GAME_STATUS_PLAY);
        EXPECT_EQ(Shown(Button::Prompt), ownMove && status == GAME_STATUS_PLAY);
        EXPECT_FALSE(Shown(Button::Start));
        // On auto-play the button that ends it shows, otherwise the one that starts it.
        const bool autoPlay = scene.trustee[OwnChair] != 0;
        EXPECT_EQ(Shown(Button::StopTrustee), autoPlay);
        EXPECT_EQ(Shown(Button::Trustee), !autoPlay);
    }

    std::vector<Bytes> PlaysSent() { return SentBodies(SUB_C_OUT_CARD); }

    ManualScheduler scheduler;
    ClientLink link;
    std::unique_ptr<TableServer> server;
    std::size_t forwarded = 0;
};

// A whole hand against three computer players, the own chair on auto-play: after every
// step of the table the client shows what the table holds. The last trick is played by
// the client itself when it does not lead it, and stays on the table after the settlement.
TEST_F(ClientAtTable, AHandOnAutoPlayShowsTheTablesStateAtEveryStepAndKeepsTheLastTrick)
{
    for (std::uint32_t seed : {2u, 7u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Open(seed, Others::Computers, true);
        StartHand();
        std::size_t steps = 0;
        while (link.handsSettled == 0 && steps < 10'000) {
            ExpectInStep("step " + std::to_string(steps));
            if (HasFatalFailure() || !Step())
                break;
            ++steps;
        }
        ASSERT_EQ(link.handsSettled, 1u);
        ExpectInStep("settled");
        EXPECT_TRUE(server->Refusals().empty());
        EXPECT_FALSE(TimerRuns(CGameClientDlg::TimerClearTrick));
        // Whatever the table does next on its own, every seat keeps its last trick until Start.
        while (Step()) {
        }
        ASSERT_EQ(server->Status(), GAME_STATUS_FREE);
        for (std::uint16_t seat = 0; seat < kGameChairCount; ++seat)
            EXPECT_GT(dialog->GetView().GetOutCards(seat)->GetCardCount(), 0) << "seat " << seat;
        if (server->LastHand()->kind == GameEndKind::Normal && State().trickLeader != OwnChair) {
            // The last play of the own chair came from the client, not from the table.
            EXPECT_FALSE(PlaysSent().empty());
        }
        link.handsSettled = 0;
    }
}

// The table's edge cases as people at the table make them.
TEST_F(ClientAtTable, ThreePassedDealsMakeTheFirstBidderTheBankerAtOneHundredTwenty)
{
    Open(4, Others::People);
    StartHand();
    for (int deal = 1; deal <= 3; ++deal) {
        const std::uint16_t first = server->CurrentChair();
        for (std::uint16_t step = 0; step < kGameChairCount; ++step) {
            const std::uint16_t chair = (first + step) % kGameChairCount;
            if (chair == OwnChair) {
                FinishDealAnimation();
                EXPECT_TRUE(Shown(dialog->GetView().GetCallScoreButton(0))) << "deal " << deal;
                dialog->OnCallScore(0);
                Pump();
            } else {
                Send(chair, ClientCallScore{0});
            }
        }
        // The table deals again after a pause in which the word that nobody bid is read.
        if (deal < 3) {
            EXPECT_EQ(dialog->prompts.back(), "无人叫分,重新开始发牌 -1");
            ASSERT_TRUE(Step());
        }
    }
    ASSERT_EQ(server->Status(), GAME_STATUS_CALL_COLOR);
    EXPECT_TRUE(std::find(dialog->prompts.begin(), dialog->prompts.end(), "3局无人叫分,首家打120分 -1") !=
                dialog->prompts.end());
    EXPECT_EQ(dialog->GetView().GetCallScore(), 120);
    EXPECT_EQ(State().bankerUser, server->SceneFor(OwnChair).banker);
    EXPECT_EQ(server->SceneFor(OwnChair).bid, 120);
    EXPECT_EQ(State().passedDeals, 0);
    EXPECT_TRUE(server->Refusals().empty());
}

// Nobody bids, the own chair through its auto-play: the new deal keeps the own chair on
// auto-play, and the button that ends it shows.
TEST_F(ClientAtTable, AutoPlayKeepsItsButtonThroughANewDealAfterNobodyBid)
{
    Open(4, Others::People, true);
    StartHand();
    const std::uint16_t first = server->CurrentChair();
    for (std::uint16_t step = 0; step < kGameChairCount; ++step) {
        const std::uint16_t chair = (first + step) % kGameChairCount;
        if (chair == OwnChair)
            ASSERT_TRUE(Step());
        else
            Send(chair, ClientCallScore{0});
    }
    ASSERT_EQ(State().passedDeals, 1);
    ASSERT_TRUE(Step());
    ASSERT_EQ(server->Status(), GAME_STATUS_CALL_SCORE);
    FinishDealAnimation();
    EXPECT_TRUE(State().autoPlay);
    EXPECT_TRUE(Shown(Button::StopTrustee));
    EXPECT_FALSE(Shown(Button::Trustee));
    EXPECT_TRUE(server->Refusals().empty());
}

TEST_F(ClientAtTable, ABidBeforeTheDealAnimationEndsCompletesTheOwnHand)
{
    Open(4, Others::Computers);
    StartHand();
    ASSERT_NE(server->CurrentChair(), OwnChair);
    ASSERT_TRUE(TimerRuns(CGameClientDlg::TimerDealCards));
    ASSERT_LT(State().dealStep, 25);
    Step();
    EXPECT_FALSE(TimerRuns(CGameClientDlg::TimerDealCards));
    EXPECT_EQ(State().handCounts[OwnChair], 25);
    EXPECT_EQ(RowCount(OwnChair), 25);
}

TEST_F(ClientAtTable, AWatcherWithoutPermissionCountsTwentyFiveThenThirtyThreeBacks)
{
    Watch();
    link.hideCards = true;
    Open(4, Others::People);
    StartHand();
    FinishDealAnimation();
    EXPECT_EQ(RowCount(OwnChair), 25);
    const std::uint16_t first = server->CurrentChair();
    for (std::uint16_t step = 0; step < kGameChairCount; ++step) {
        const std::uint16_t chair = (first + step) % kGameChairCount;
        Send(chair, ClientCallScore{chair == OwnChair ? std::uint16_t{100} : kPassBid});
    }
    ASSERT_EQ(server->Status(), GAME_STATUS_CALL_COLOR);
    EXPECT_EQ(RowCount(OwnChair), 33);
    EXPECT_FALSE(Shown(dialog->GetView().GetCallColorButton(0)));
}

struct VoiceLog final : ITableSound {
    void PlaySound(const std::string& name, int, int) override { names.push_back(name); }
    void EnableSound(bool) override {}
    std::vector<std::string> names;
};

// The card voices play only while the window is in front; in the background a hand is
// silent.
TEST_F(ClientAtTable, CardVoicesPlayOnlyInTheForeground)
{
    struct Case {
        bool inFront;
        bool voices;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.inFront ? "in front" : "in the background");
        VoiceLog voices;
        dialog->GetView().SetSound(&voices);
        dialog->sounds.clear();
        if (c.inFront) {
            dialog->show();
            QApplication::setActiveWindow(dialog);
        } else {
            dialog->hide();
        }
        Open(2, Others::Computers, true);
        StartHand();
        while (server->Status() != GAME_STATUS_PLAY && Step()) {
        }
        // The bids have their voices whatever the window; the plays start here.
        voices.names.clear();
        dialog->sounds.clear();
        while (link.handsSettled == 0 && Step()) {
        }
        link.handsSettled = 0;
        const bool outCard = std::find(dialog->sounds.begin(), dialog->sounds.end(), "out_card.wav") != dialog->sounds.end();
        EXPECT_EQ(!voices.names.empty() || outCard, c.voices);
        dialog->GetView().SetSound(nullptr);
    }
}

} // namespace
