#include "core/CMatchInfo.h"
#include "interfaces/IMatchUserStatus.h"
#include "panels/CChatView.h"
#include "panels/CGameFrameControl.h"
#include "tests/gamedialog/GameDialogFixture.h"
#include "tests/gamedialog/LocalTableEnvironment.h"
#include "tests/gamedialog/MessageBody.h"
#include "tests/support/MatchRecordWriter.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "view/CLE_MatchRewardDlg.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_ImageButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <functional>

namespace {

using namespace match_writer;
using testing::ElementsAre;
using testing::HasSubstr;

// The dialog with a step run once, when the table has counted a settled hand (its scores are
// in) and before it deals again: the ten seconds of the settlement dialog and of its timer
// are up.
class MatchTableDlg : public OpenGameDlg {
public:
    std::function<void()> afterSettlement;

    void OnRoundPlayed(std::int32_t value) override
    {
        OpenGameDlg::OnRoundPlayed(value);
        if (afterSettlement) {
            const std::function<void()> step = std::move(afterSettlement);
            afterSettlement = nullptr;
            step();
        }
    }
};

// A match room whose system seats the players, at the table the kernel hosts: the hands are
// real, the match's events come from the feed as the room's server would send them.
class LocalMatchTest : public StartedClientTest<MatchTableDlg> {
protected:
    void SetUp() override { UseLocalTable(11); }

    void TearDown() override
    {
        StartedClientTest<MatchTableDlg>::TearDown();
        LeaveLocalTable();
    }

    static MatchStatusBlock Running(std::uint32_t state, std::uint32_t stageType)
    {
        MatchStatusBlock status;
        status.state = state;
        status.stageType = stageType;
        status.ruleKind = 2;
        status.ruleValue = 4;
        status.startTime = static_cast<std::int64_t>(std::time(nullptr));
        return status;
    }

    void Status(std::uint32_t state, std::uint32_t stageType)
    {
        const Bytes block = StatusBlock(Running(state, stageType));
        Event([block](IClientKernelSink4& sink) { sink.OnMatchStatus(block.data(), static_cast<std::uint32_t>(block.size())); });
    }

    // A status as the kernel's sink hands it on, at once.
    void Deliver(const Bytes& block) { dialog->OnMatchStatus(block.data(), static_cast<std::uint32_t>(block.size())); }

    // The local user as the kernel holds him now, with other match status flags.
    void SetOwnFlags(std::uint32_t flags)
    {
        IClientUserItem* me = dialog->LocalUser();
        KernelUserSetup setup;
        setup.userId = me->GetUserID();
        setup.nickname = me->GetNickName();
        setup.tableId = me->GetTableID();
        setup.chair = me->GetChairID();
        setup.status = me->GetUserStatus();
        setup.score = *me->GetUserScore();
        setup.matchStatusFlags = flags;
        feed->SetLocalUser(setup);
    }

    // Runs the table until it has counted that many settled hands; a bound on the wall clock
    // only ends a stalled run.
    bool PlayUntilSettled(std::int32_t hands)
    {
        QElapsedTimer clock;
        clock.start();
        while (dialog->GetView().GetHandsPlayed() < hands && clock.elapsed() < 60000)
            RunEventsFor(5);
        return dialog->GetView().GetHandsPlayed() >= hands;
    }

    CLE_EndDlg* EndDialog() const { return dynamic_cast<CLE_EndDlg*>(dialog->GetView().GetEndDlg()); }
    CLE_MatchInfoPrompt& Band() const { return *dialog->GetView().GetMatchInfoPrompt(); }
    std::string Chat() const
    {
        return dialog->GetFacePanel()->GetChatViewControl()->toPlainText().toStdString();
    }
};

TEST_F(LocalMatchTest, SignUpStatusHandsResultsEliminationAndTheNextRound)
{
    Start({"/UserID:1000", "/ServerType:4"});
    ServerAttribute room = dialog->GetServerAttribute();
    room.wServerType = SERVER_TYPE_MATCH;
    room.dwServerRule |= SERVER_RULE_AUTO_TABLE_EX;
    feed->SetServerAttribute(room);
    Frame(801, FrameRecord(Config(90, "冬季赛", MatchConfig::ModeStaged)));

    // Sign-up: the count of players on the table.
    Status(2, 1);
    dialog->prompts.clear();
    Event([](IClientKernelSink4& sink) { sink.OnMatchScore(16); });
    EXPECT_THAT(dialog->prompts, ElementsAre("已报名人数: 16 -1"));

    // The match starts: its stage and rule slide in, and its clock runs.
    SetOwnFlags(MATCH_USER_PLAYING);
    Status(3, 1);
    EXPECT_EQ(Band().GetMessage(), "比赛开始\n当前阶段: 淘汰赛\n赛制: 定局积分\n总局数: 4");
    EXPECT_TRUE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchClock));

    // A hand at the table; its settlement closes after ten seconds and the match goes on.
    bool armed = false;
    bool timerSet = false;
    UserScoreRecord score{};
    std::string afterHand;
    dialog->afterSettlement = [&] {
        armed = EndDialog() != nullptr && EndDialog()->IsAutoCloseArmed();
        timerSet = dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchContinue);
        SetOwnFlags(MATCH_USER_PLAYING);
        score = *dialog->LocalUser()->GetUserScore();
        EndDialog()->Update(10000);
        dialog->OnUserMessage(WM_END_DLG_CLOSED, 0, 0);
        afterHand = Band().GetMessage();
        timerSet = timerSet && !dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchContinue);
    };
    ASSERT_TRUE(PlayUntilSettled(1));
    Settle();
    EXPECT_TRUE(armed);
    EXPECT_TRUE(timerSet) << "started by the settlement, stopped by the continuation";
    EXPECT_EQ(score.lWinCount + score.lLostCount + score.lDrawCount, 1);
    EXPECT_EQ(afterHand, "您已打完 1 局\n当前积分 " + std::to_string(score.lScore));

    // Results: a promotion, and the elimination score for the next round.
    Event([](IClientKernelSink4& sink) { sink.OnMatchResult(2); });
    EXPECT_EQ(Band().GetMessage(), "恭喜您成功晋级!");
    Event([](IClientKernelSink4& sink) { sink.OnMatchEliminateScore(300); });
    EXPECT_THAT(Chat(), HasSubstr("注意:当前淘汰分为 300"));

    // The round's last hand: the own table is done and waits for the others. Then, before
    // the table deals again, the round ends and the next one seats the players anew (the
    // events come in their order, ahead of the table's next deal).
    bool waiting = false;
    std::int32_t unfinished = -1;
    std::vector<std::string> roundOverPrompts;
    std::string nextRound;
    dialog->afterSettlement = [&] {
        SetOwnFlags(MATCH_USER_WAITING);
        dialog->OnTimer(CGameClientDlg::TimerMatchContinue);
        waiting = Band().IsPanelShown() && Band().GetState() == CLE_MatchInfoPrompt::StateRounds;
        unfinished = Band().GetUnfinishedTables();
        dialog->prompts.clear();
        Deliver(StatusBlock(Running(4, 1)));
        roundOverPrompts = dialog->prompts;
        SetOwnFlags(MATCH_USER_PLAYING);
        Deliver(StatusBlock(Running(3, 2)));
        nextRound = Band().GetMessage();
        const Bytes scene = Body().Word(30).Word(10).Word(10).Word(60).Word(30).Byte(2).Word(0).Word(0).Word(0).Word(0);
        dialog->OnGameScene(0, 0, scene.data(), static_cast<std::uint16_t>(scene.size()));
    };
    ASSERT_TRUE(PlayUntilSettled(2));
    EXPECT_TRUE(waiting);
    EXPECT_EQ(unfinished, 1) << "the four players of the local table";
    EXPECT_THAT(roundOverPrompts, ElementsAre("本轮比赛已结束 -1"));
    EXPECT_EQ(nextRound, "比赛开始\n当前阶段: 复赛\n赛制: 定局积分\n总局数: 4");

    // The next round's hand counts on.
    dialog->afterSettlement = [&] {
        SetOwnFlags(MATCH_USER_PLAYING);
        score = *dialog->LocalUser()->GetUserScore();
        dialog->OnTimer(CGameClientDlg::TimerMatchContinue);
        afterHand = Band().GetMessage();
    };
    ASSERT_TRUE(PlayUntilSettled(3));
    EXPECT_EQ(afterHand, "您已打完 3 局\n当前积分 " + std::to_string(score.lScore));

    // Elimination: out of the match, the certificate, and the next match offered.
    SetOwnFlags(MATCH_USER_OUT);
    const Bytes own = UserRecord(User("参赛纪念", 1));
    // The table deals on meanwhile, and a new hand clears the table's match buttons: what the
    // events show is looked at as they are delivered.
    CLE_ImageButton* signNext = dialog->GetView().GetButton(CGameClientView::Button::SignNextMatch);
    bool offered = false;
    Event([own, signNext, &offered](IClientKernelSink4& sink) {
        sink.OnMatchRankInfo(own.data(), static_cast<std::uint32_t>(own.size()));
        sink.OnMatchReady();
        offered = signNext->is_visible();
    });
    CLE_MatchRewardDlg* certificate = dialog->GetView().GetMatchRewardDlg();
    ASSERT_NE(certificate, nullptr);
    EXPECT_TRUE(certificate->is_visible());
    EXPECT_EQ(certificate->GetSecondsLeft(), 9);
    EXPECT_TRUE(offered);
    dialog->PostMessage(WM_SIGN_NEXT_MATCH);
    Settle();
    EXPECT_FALSE(signNext->is_visible());
    EXPECT_THAT(feed->CallLog(), testing::Contains("SignUpNextMatch"));
    EXPECT_EQ(feed->TableRefusals(), 0u);
}

} // namespace
