/*
 * Tests the client's handling of a match room: status blocks, results, sign-up answers, user
 * updates and frame records reach it through the kernel's sink, and it drives the table's buttons,
 * timers, prompts, chat and side panel. MatchDialogTest starts each client as a staged match with
 * 12 signed up and a second player at table 0. MatchEventTable runs each SinkCase as arrange, a
 * Forget snapshot, deliver and a settle, then compares only what changed since the snapshot with
 * the case's prompts, message, chat and kernel calls before its extra checks. A PaintRecorder on
 * the side panel collects painted regions, so a case can tell which band an update repainted.
 */
#include "app/CGlobalOption.h"
#include "core/CMatchInfo.h"
#include "core/MatchTableMap.h"
#include "core/MatchTeamMap.h"
#include "interfaces/IMatchUserStatus.h"
#include "panels/CChatView.h"
#include "panels/CGameViewControl.h"
#include "panels/CMatchRemainTableDlg.h"
#include "panels/CUserListView.h"
#include "panels/UserListColumns.h"
#include "platform/OpenUrlInBrowser.h"
#include "core/GameMessageWriter.h"
#include "tests/gamedialog/GameDialogFixture.h"
#include "tests/gamedialog/MessageBody.h"
#include "tests/support/MatchRecordWriter.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "view/CLE_MatchRewardDlg.h"
#include "view/CLE_Prompt.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_TimerEx.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QEvent>
#include <QWindow>
#include <QPaintEvent>
#include <QRegion>
#include <algorithm>
#include <ctime>
#include <functional>

namespace {

using namespace match_writer;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// The local user's id, the same as the /UserID:1000 switch on the command line.
constexpr std::uint32_t Me = 1000;
// The second player's id; NameCell, the focus cases and the follow call all look for it.
constexpr std::uint32_t Other = 2001;

// The parts of a widget that were painted.
class PaintRecorder : public QObject {
public:
    // Union of the regions of every paint event seen; Forget resets it to empty.
    QRegion painted;

protected:
    // Returning false lets every event go on to the widget, so recording changes nothing that is
    // drawn; only paint events add to the region.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A match room: server type 4 on the command line and in the room record, a staged match
// with 12 players signed up, the local user and one more player of the room known.
class MatchDialogTest : public StartedClientTest<OpenGameDlg> {
public:
    using StartedClientTest<OpenGameDlg>::dialog;
    using StartedClientTest<OpenGameDlg>::feed;
    using StartedClientTest<OpenGameDlg>::Settle;
    using StartedClientTest<OpenGameDlg>::Frame;
    using StartedClientTest<OpenGameDlg>::Event;
    // MatchEventTable replaces this with an empty SetUp and starts the room in the test body
    // instead.
    void SetUp() override { StartMatchRoom(MatchConfig::ModeStaged); }

    void StartMatchRoom(std::uint32_t mode, std::uint32_t roomRules = 0)
    {
        // The match's tables and teams live in maps of the process: a test's match starts
        // without those another test's match left there.
        GetMatchTableMap().clear();
        GetMatchTeamMap().clear();
        // The command line says server type 4 and user 1000.
        Start({"/UserID:1000", "/ServerType:4"});
        ServerAttribute room = dialog->GetServerAttribute();
        room.wServerType = SERVER_TYPE_MATCH;
        room.dwServerRule |= roomRules;
        // The room record reaches the feed after Start, so the client sees the match type there as
        // well; roomRules adds rule bits, such as the auto-seating AutoSeatMatchTest passes.
        feed->SetServerAttribute(room);
        Configure(mode);
        // The other player sits at table 0, chair 1, with match status flags 5; Settle delivers
        // his arrival before the player count is set.
        other = feed->AddUser(Player(Other, 1, 5));
        Settle();
        // This count is what the sign-up prompts show as "12", until a case sends another, as the
        // count of 20 does.
        GetMatchInfo().SetPlayerCount(12);
        panel = static_cast<CGameViewControl*>(dialog->GetFacePanel());
        // Installed last, so the paints of start-up are seen too; Forget clears them before any
        // case's delivery.
        panel->installEventFilter(&panelPaints);
    }

    // Sign-up kind and limit default to 0; the limited case passes 2 and 40, shown as "12 / 40".
    void Configure(std::uint32_t mode, std::uint32_t signUpKind = 0, std::uint32_t signUpLimit = 0)
    {
        MatchConfig config = Config(80, "周赛", mode);
        config.signUpKind = signUpKind;
        config.signUpLimit = signUpLimit;
        // Frame 801 carries the match configuration; sending it again replaces the mode for the
        // rest of the test, as the round-robin and team cases do in their arrange step.
        Frame(801, FrameRecord(config));
    }

    // Every player made here sits at table 0; match value and score keep their defaults unless a
    // caller sets them.
    static KernelUserSetup Player(std::uint32_t id, std::uint16_t chair, std::uint32_t flags)
    {
        KernelUserSetup setup;
        setup.userId = id;
        setup.nickname = "player" + std::to_string(id);
        setup.tableId = 0;
        setup.chair = chair;
        setup.matchStatusFlags = flags;
        return setup;
    }

    void Status(MatchStatusBlock status)
    {
        const Bytes block = StatusBlock(status);
        // The block is copied into the lambda, so its bytes live on until the feed delivers the
        // event.
        Event([block](IClientKernelSink4& sink) { sink.OnMatchStatus(block.data(), static_cast<std::uint32_t>(block.size())); });
    }

    static MatchStatusBlock State(std::uint32_t state, std::uint32_t stageType = 1, std::uint32_t ruleKind = 2,
                                  std::uint32_t ruleValue = 6)
    {
        MatchStatusBlock status;
        status.state = state;
        status.stageType = stageType;
        status.ruleKind = ruleKind;
        status.ruleValue = ruleValue;
        // Started 30 seconds ago, so the start case can expect an elapsed time of at least 30 at
        // once.
        status.startTime = static_cast<std::int64_t>(std::time(nullptr)) - 30;
        return status;
    }

    // Changes the local user in place and tells the client with a user update of `kind`.
    void UpdateMe(KernelUserSetup me, std::int32_t kind)
    {
        // The kernel's record changes before the update is delivered, so the client reads the new
        // flags while handling it; kind picks what it refreshes, e.g. 104 repaints only the own
        // score band.
        feed->SetLocalUser(me);
        IClientUserItem* item = dialog->LocalUser();
        Event([item, kind](IClientKernelSink4& sink) { sink.OnUserUpdate(item, kind); });
    }

    static KernelUserSetup MeWith(std::uint32_t flags)
    {
        KernelUserSetup me = Player(Me, 0, flags);
        me.nickname = "me";
        return me;
    }

    // What the table, the side panel and the kernel showed since the last look.
    void Forget()
    {
        // Settling first counts everything arrange started as already seen; then prompts, paints,
        // the panel message, the chat and the call count become the baseline.
        Settle();
        dialog->prompts.clear();
        panelPaints.painted = QRegion();
        messageBefore = MatchPanel().GetMessage();
        chatBefore = Chat();
        callsBefore = feed->CallLog().size();
    }

    std::string Chat() const { return panel->GetChatViewControl()->toPlainText().toStdString(); }
    // The chat gained since Forget: the text past its old length, or nothing if the chat got
    // shorter.
    std::string NewChat() const { return Chat().substr(std::min(chatBefore.size(), Chat().size())); }
    std::vector<std::string> NewCalls() const
    {
        const auto& log = feed->CallLog();
        // Calls logged since Forget; min keeps the start inside the log should it have shrunk.
        return {log.begin() + static_cast<std::ptrdiff_t>(std::min(callsBefore, log.size())), log.end()};
    }

    CLE_MatchInfoPrompt& MatchPanel() const { return *dialog->GetView().GetMatchInfoPrompt(); }
    bool Shown(CGameClientView::Button button) const
    {
        return dialog->GetView().GetButton(button)->is_visible();
    }

    // The text of a user's name cell in the player list.
    std::string NameCell(std::uint32_t userId) const
    {
        const CUserListView& list = *panel->GetUserList();
        // The column's position comes from the match room's list layout, so the cell follows that
        // layout.
        const std::vector<ListColumn> columns = UserListLayoutFor(SERVER_TYPE_MATCH).columns;
        const auto column =
            std::find_if(columns.begin(), columns.end(), [](const ListColumn& each) { return each.id == ColumnName; });
        const int row = list.FindRow(userId);
        if (row < 0 || column == columns.end())
            return "<none>";
        return list.topLevelItem(row)->text(static_cast<int>(column - columns.begin())).toStdString();
    }

    // The side panel's region painted since the last look.
    QRegion PanelPainted() const { return panelPaints.painted; }
    // The rectangle of one band of the side panel, so a case can ask that the paint covered
    // exactly that band.
    QRegion PanelBand(CGameViewControl::Band band) const { return QRegion(panel->GetBand(band)); }

    CGameViewControl* panel = nullptr;
    PaintRecorder panelPaints;
    IClientUserItem* other = nullptr;
    std::string chatBefore;
    std::string messageBefore;
    std::size_t callsBefore = 0;
};

// One event of a match room and what it shows.
struct SinkCase {
    // The test's name suffix; the instantiation's name generator uses it as given.
    const char* name;
    // Runs before Forget, so what it shows is left out of the checks.
    std::function<void(MatchDialogTest&)> arrange;
    // Runs after Forget; only what it and the following settle show is compared.
    std::function<void(MatchDialogTest&)> deliver;
    std::vector<std::string> prompts;         // on-table prompts, "text seconds"
    std::string message;                      // the match information panel's message
    std::string chat;                         // what the chat gained
    std::vector<std::string> kernelCalls;     // the kernel's call log
    // Further checks, or null when the four lists say it all.
    std::function<void(MatchDialogTest&)> more;
};

class MatchEventTable : public MatchDialogTest, public testing::WithParamInterface<SinkCase> {
public:
    // Empty so no room is started before the case is known; the test body starts it.
    void SetUp() override {}
};

using T = MatchDialogTest;
using B = CGameClientView::Button;
using Sink = IClientKernelSink4;

// The arrange step for cases that need only the staged room the test body starts.
void Staged(T&) {}

// While the match runs, the other player gets a new name with an update the list does not
// follow.
void RenameOtherQuietly(T& t)
{
    t.Status(T::State(3));
    KernelUserSetup renamed = T::Player(Other, 1, 5);
    renamed.nickname = "新名字";
    // The new name sits in the kernel's record only, so the two property cases can tell a change
    // that rereads the row from one that does not.
    t.feed->UpdateUser(renamed, KernelUserEvent::Update);
}

// The other player changed in place, then a user update of `kind` about him.
void UpdateOther(T& t, const KernelUserSetup& setup, std::int32_t kind)
{
    // The kernel's record changes with a score event first; the update of kind then tells the
    // client about it.
    t.feed->UpdateUser(setup, KernelUserEvent::Score);
    IClientUserItem* user = t.other;
    t.Event([user, kind](Sink& s) { s.OnUserUpdate(user, kind); });
}

KernelUserSetup RankedOther()
{
    KernelUserSetup ranked = T::Player(Other, 1, MATCH_USER_PLAYING);
    // Match value 7 is the rank the focus case expects to become the own rank.
    ranked.matchValue = 7;
    return ranked;
}

void ChangeOthersProperties(T& t, std::vector<std::uint32_t> ids)
{
    IClientUserItem* user = t.other;
    // The ids are captured by value, so the pointer the sink receives stays valid until the event
    // is delivered.
    t.Event([user, ids](Sink& s) { s.OnUserPropertiesChanged(user, &ids); });
}

// Each case lists name, arrange, deliver, prompts, message, chat, kernel calls and extra checks;
// "比赛开始 3" is a prompt with 3 seconds, and an empty message means the panel keeps the one it had.
const SinkCase kSinkCases[] = {
    {"RoundInformationKeepsTheHandCounts", Staged,
     [](T& t) { t.Event([](Sink& s) { s.OnRoundInfo(0, 8, 3, 0); }); }, {}, "", "", {},
     [](T& t) {
         // OnRoundInfo(0, 8, 3, 0): the second argument becomes the hands required, 8, and the
         // third the hands played, 3.
         EXPECT_EQ(t.dialog->GetState().handsRequired, 8);
         EXPECT_EQ(t.dialog->GetState().handsPlayed, 3);
     }},
    {"RoundPlayedGoesOnTheTable", Staged, [](T& t) { t.Event([](Sink& s) { s.OnRoundPlayed(5); }); }, {}, "", "", {},
     [](T& t) {
         EXPECT_EQ(t.dialog->GetState().handsPlayed, 5);
         EXPECT_EQ(t.dialog->GetView().GetHandsPlayed(), 5);
     }},
    {"SignUpShowsTheCount", Staged, [](T& t) { t.Status(T::State(2)); }, {"已报名人数: 12 -1"}, "", "",
     {}, nullptr},
    {"LimitedSignUpShowsCountAndLimit", [](T& t) { t.Configure(MatchConfig::ModeStaged, 2, 40); },
     [](T& t) { t.Status(T::State(2)); }, {"报名人数: 12 / 40 -1"}, "", "",
     {}, nullptr},
    {"ARoundRobinSignUpShowsNoCount", [](T& t) { t.Configure(MatchConfig::ModeRoundRobin); },
     [](T& t) { t.Status(T::State(2)); }, {}, "", "", {}, nullptr},
    {"AStagedMatchStartsWithItsStageAndRule", Staged, [](T& t) { t.Status(T::State(3)); }, {},
     "比赛开始\n当前阶段: 淘汰赛\n赛制: 定局积分\n总局数: 6", "比赛开始",
     {},
     [](T& t) {
         EXPECT_TRUE(t.dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchClock));
         // At least 30 because the status block's start time lies 30 seconds back.
         EXPECT_GE(GetMatchInfo().GetElapsed(), 30);
     }},
    {"ARoundRobinStartsWithThePrompt", [](T& t) { t.Configure(MatchConfig::ModeRoundRobin); },
     [](T& t) { t.Status(T::State(3, 0)); }, {"比赛开始 3"}, "", "比赛开始",
     {}, nullptr},
    {"APauseShowsOnlyThePause", Staged, [](T& t) { t.Status(T::State(0x103)); }, {"比赛暂停中 -1"}, "", "", {},
     [](T& t) { EXPECT_FALSE(t.dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchClock)); }},
    {"TheSameStateShowsNothing", [](T& t) { t.Status(T::State(2)); }, [](T& t) { t.Status(T::State(2)); }, {}, "",
     "", {}, nullptr},
    {"AStartDuringAPauseStartsWhenThePauseEnds",
     [](T& t) {
         // Sign-up, then the pause 0x103; the start that follows comes as the pause's end.
         t.Status(T::State(2));
         t.Status(T::State(0x103));
     },
     [](T& t) { t.Status(T::State(3)); }, {}, "比赛开始\n当前阶段: 淘汰赛\n赛制: 定局积分\n总局数: 6", "比赛开始", {},
     [](T& t) {
         EXPECT_TRUE(t.dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchClock));
         EXPECT_FALSE(t.dialog->GetView().GetPrompt()->is_visible()) << "the pause's prompt stays";
     }},
    {"ARoundRobinStartDuringAPauseSaysSoWhenThePauseEnds",
     [](T& t) {
         t.Configure(MatchConfig::ModeRoundRobin);
         t.Status(T::State(2, 0));
         t.Status(T::State(0x103, 0));
     },
     [](T& t) { t.Status(T::State(3, 0)); }, {"比赛开始 3"}, "", "比赛开始", {},
     [](T& t) { EXPECT_TRUE(t.dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchClock)); }},
    {"ARoundEndDuringAPauseEndsTheRoundWhenThePauseEnds",
     [](T& t) {
         // A running round paused with 0x104; the end of round follows the pause.
         t.Status(T::State(3));
         t.Status(T::State(0x104));
     },
     [](T& t) { t.Status(T::State(4)); }, {"本轮比赛已结束 -1"}, "", "本轮比赛已结束", {},
     [](T& t) { EXPECT_FALSE(t.dialog->GetState().sceneReceived); }},
    {"AnArrivalDuringAPausedSignUpCountsAgain", [](T& t) { t.Status(T::State(0x102)); },
     [](T& t) {
         // A third player arriving during the paused sign-up 0x102 brings the count prompt back,
         // still 12, and his entry's chat line.
         t.feed->AddUser(T::Player(3001, 2, 0));
         t.Settle();
     },
     {"已报名人数: 12 -1"}, "", "进入游戏", {}, nullptr},
    {"TheEndOfAStagedRound", [](T& t) { t.Status(T::State(3)); }, [](T& t) { t.Status(T::State(4)); },
     {"本轮比赛已结束 -1"}, "", "本轮比赛已结束", {},
     [](T& t) { EXPECT_FALSE(t.dialog->GetState().sceneReceived); }},
    {"APromotionIsAMessage", Staged, [](T& t) { t.Event([](Sink& s) { s.OnMatchResult(2); }); }, {},
     "恭喜您成功晋级!", "恭喜您成功晋级!", {},
     [](T& t) {
         // A promotion stays on the panel with duration 0, against the 10000 ms of a round-robin
         // loss.
         EXPECT_EQ(GetMatchInfo().GetRoundResult(), 2);
         EXPECT_EQ(t.MatchPanel().GetDuration(), 0);
     }},
    {"ALossInARoundRobinStaysTenSeconds", [](T& t) { t.Configure(MatchConfig::ModeRoundRobin); },
     [](T& t) { t.Event([](Sink& s) { s.OnMatchResult(1); }); }, {}, "您没有赢得本轮比赛.\n望再接再厉!",
     "您没有赢得本轮比赛.", {}, [](T& t) { EXPECT_EQ(t.MatchPanel().GetDuration(), 10000); }},
    {"AnUnknownResultIsAnEmptyMessage", Staged, [](T& t) { t.Event([](Sink& s) { s.OnMatchResult(3); }); }, {}, "",
     "[系统消息]", {},
     [](T& t) {
         // Result 3 still shows the panel widget, but with an empty message and its panel not
         // shown.
         EXPECT_TRUE(t.MatchPanel().is_visible());
         EXPECT_FALSE(t.MatchPanel().IsPanelShown());
         EXPECT_EQ(t.MatchPanel().GetMessage(), "");
     }},
    {"ATeamMatchTakesNoResult", [](T& t) { t.Configure(MatchConfig::ModeTeam); },
     [](T& t) { t.Event([](Sink& s) { s.OnMatchResult(0); }); }, {}, "", "", {},
     [](T&) { EXPECT_EQ(GetMatchInfo().GetRoundResult(), 0); }},
    {"AnAcceptedSignUpHidesTheSignNextButton",
     [](T& t) { t.dialog->GetView().ShowSignNextMatchButton(1); },
     [](T& t) { t.Event([](Sink& s) { s.OnMatchSignUpResult(0); }); }, {}, "", "", {},
     [](T& t) { EXPECT_FALSE(t.Shown(B::SignNextMatch)); }},
    {"ASignUpNotYetOpenOnlySaysSo", [](T& t) { t.dialog->GetView().ShowSignNextMatchButton(1); },
     [](T& t) { t.Event([](Sink& s) { s.OnMatchSignUpResult(1); }); }, {"比赛还未开始报名,请稍候. -1"}, "", "", {},
     [](T& t) {
         // Code 1 leaves the button and the window as they were.
         EXPECT_TRUE(t.Shown(B::SignNextMatch));
         EXPECT_TRUE(t.dialog->IsWindowAlive());
     }},
    {"ARefusedSignUpClosesTheWindow", Staged, [](T& t) { t.Event([](Sink& s) { s.OnMatchSignUpResult(5); }); },
     {"您的金蛋不足以报名该比赛. -1"}, "", "", {"CloseKernel"}, [](T& t) { EXPECT_FALSE(t.dialog->IsWindowAlive()); }},
    {"TheEliminationScoreIsAGameLine", Staged, [](T& t) { t.Event([](Sink& s) { s.OnMatchEliminateScore(300); }); },
     {}, "", "注意:当前淘汰分为 300", {},
     [](T&) { EXPECT_EQ(GetMatchInfo().GetMatchStatus().ruleValue, 300u); }},
    {"OtherPropertiesLeaveTheMatchListAlone", RenameOtherQuietly, [](T& t) { ChangeOthersProperties(t, {7, 9}); }, {},
     "", "", {}, [](T& t) { EXPECT_EQ(t.NameCell(Other), "player2001"); }},
    {"AMatchPropertyUpdatesTheListRow", RenameOtherQuietly, [](T& t) { ChangeOthersProperties(t, {3, 104}); }, {}, "",
     "", {}, [](T& t) { EXPECT_EQ(t.NameCell(Other), "新名字"); }},
    {"MatchReadyOffersTheNextMatch", Staged, [](T& t) { t.Event([](Sink& s) { s.OnMatchReady(); }); }, {}, "", "", {},
     [](T& t) { EXPECT_TRUE(t.Shown(B::SignNextMatch)); }},
    {"TheOwnScoreChanged", Staged, [](T& t) { t.UpdateMe(T::MeWith(0), 104); }, {}, "", "",
     {}, [](T& t) { EXPECT_EQ(t.PanelPainted(), t.PanelBand(CGameViewControl::BandMyScore)); }},
    {"TeamValuesChangedUnderAnEliminationRule", [](T& t) { t.Status(T::State(2, 1, 1)); },
     [](T& t) { t.UpdateMe(T::MeWith(0), 106); }, {}, "", "", {},
     [](T& t) { EXPECT_EQ(t.PanelPainted(), t.PanelBand(CGameViewControl::BandRounds)); }},
    {"TheFirstTeamValueKindRepaintsTheRounds", [](T& t) { t.Status(T::State(2, 1, 2)); },
     [](T& t) { t.UpdateMe(T::MeWith(0), 105); }, {}, "", "", {},
     [](T& t) { EXPECT_EQ(t.PanelPainted(), t.PanelBand(CGameViewControl::BandRounds)); }},
    {"TheLastTeamValueKindRepaintsTheRounds", [](T& t) { t.Status(T::State(2, 1, 1)); },
     [](T& t) { t.UpdateMe(T::MeWith(0), 109); }, {}, "", "", {},
     [](T& t) { EXPECT_EQ(t.PanelPainted(), t.PanelBand(CGameViewControl::BandRounds)); }},
    {"TeamValuesAreNotShownUnderATimedRule", [](T& t) { t.Status(T::State(2, 1, 0)); },
     [](T& t) { t.UpdateMe(T::MeWith(0), 106); }, {}, "", "", {},
     [](T& t) { EXPECT_TRUE(t.PanelPainted().isEmpty()); }},
    {"AKindPastTheTeamValuesRepaintsNothing", [](T& t) { t.Status(T::State(2, 1, 1)); },
     [](T& t) { t.UpdateMe(T::MeWith(0), 110); }, {}, "", "", {},
     [](T& t) { EXPECT_TRUE(t.PanelPainted().isEmpty()); }},
    {"TheFollowedPlayersRankBecomesTheOwnRank",
     [](T& t) {
         t.Status(T::State(3));
         // Following player 2001 makes his match value count as the own rank; without it, in the
         // next case, the rank stays 0.
         t.feed->SetMatchFocus(Other);
     },
     [](T& t) { UpdateOther(t, RankedOther(), 118); },
     {}, "", "", {}, [](T&) { EXPECT_EQ(GetMatchInfo().GetOwnRank(), 7); }},
    {"ARankOfAPlayerNotFollowedIsIgnored", [](T& t) { t.Status(T::State(3)); },
     [](T& t) { UpdateOther(t, RankedOther(), 118); },
     {}, "", "", {}, [](T&) { EXPECT_EQ(GetMatchInfo().GetOwnRank(), 0); }},
    {"APlayerWithoutFlagsDuringSignUpIsFollowed", [](T& t) { t.Status(T::State(2)); },
     [](T& t) { UpdateOther(t, T::Player(Other, 1, 0), 125); },
     {}, "", "", {"SetMatchFocusUser 2001"}, nullptr},
    {"TheOwnPlayerOutDuringSignUpRepaintsThePanel", [](T& t) { t.Status(T::State(2)); },
     [](T& t) { t.UpdateMe(T::MeWith(MATCH_USER_OUT), 125); }, {}, "", "",
     {}, [](T& t) { EXPECT_EQ(t.PanelPainted().boundingRect(), t.panel->rect()); }},
    {"TheOwnPlayerWaitingShowsTheTablesStillPlaying",
     [](T& t) { t.dialog->ShowMatchRoundInfo(); },
     [](T& t) { t.UpdateMe(T::MeWith(MATCH_USER_WAITING), 125); }, {}, "", "", {},
     [](T& t) {
         EXPECT_TRUE(t.MatchPanel().IsPanelShown());
         // One unfinished table, because both players sit at table 0.
         EXPECT_EQ(t.MatchPanel().GetUnfinishedTables(), 1) << "both players sit at table 0";
         EXPECT_EQ(t.MatchPanel().GetState(), CLE_MatchInfoPrompt::StateRounds);
     }},
    {"APlayerCountDuringSignUpRefreshesThePanel", [](T& t) { t.Status(T::State(2)); },
     [](T& t) { t.Event([](Sink& s) { s.OnMatchScore(20); }); }, {"已报名人数: 20 -1"}, "", "",
     {}, nullptr},
    {"TheRankInformationShowsTheCertificate", Staged,
     [](T& t) {
         // A user record for the local player whose rank information opens the certificate with 9
         // seconds left.
         const Bytes user = UserRecord(User("奖金 100", 0));
         t.Event([user](Sink& s) { s.OnMatchRankInfo(user.data(), static_cast<std::uint32_t>(user.size())); });
     },
     {}, "", "", {},
     [](T& t) {
         CLE_MatchRewardDlg* certificate = t.dialog->GetView().GetMatchRewardDlg();
         ASSERT_NE(certificate, nullptr);
         EXPECT_TRUE(certificate->is_visible());
         EXPECT_EQ(certificate->GetSecondsLeft(), 9);
     }},
    {"ATeamMatchsRankInformationOnlyUpdatesThePanel",
     [](T& t) {
         t.Configure(MatchConfig::ModeTeam);
         t.feed->SetLocalUser(T::MeWith(MATCH_USER_OUT));
         t.dialog->ShowMatchRoundInfo();
     },
     [](T& t) {
         const Bytes user = UserRecord(User("奖金 100", 0));
         t.Event([user](Sink& s) { s.OnMatchRankInfo(user.data(), static_cast<std::uint32_t>(user.size())); });
     },
     {}, "", "", {},
     [](T& t) {
         // A team match moves the panel to its finished state; the certificate is either never
         // made or stays hidden.
         EXPECT_EQ(t.MatchPanel().GetState(), CLE_MatchInfoPrompt::StateFinished);
         const auto* certificate = t.dialog->GetView().GetScreen(CGameClientView::Screen::MatchRewardDlg);
         EXPECT_TRUE(certificate == nullptr || !certificate->is_visible());
     }},
    {"TablesStillPlayingGoToThePanel", Staged,
     [](T& t) {
         // Frame 902 lists tables; field 3 is 11 for table 601 and 0 for 602, and only 601 counts
         // as unfinished.
         t.Frame(902, MaskedList({TableItem(601, MaskedRecord({{3, U32(11)}})),
                                  TableItem(602, MaskedRecord({{3, U32(0)}}))}));
     },
     {}, "", "", {}, [](T& t) { EXPECT_EQ(t.MatchPanel().GetUnfinishedTables(), 1); }},
    {"NoTableStillPlayingHidesTheRemainingTables",
     [](T& t) { t.dialog->GetMatchRemainTableDlg().show(); },
     [](T& t) { t.Frame(902, MaskedList({TableItem(603, MaskedRecord({{3, U32(0)}}))})); }, {}, "", "", {},
     [](T& t) {
         // A list whose only table has 0 in field 3 leaves no unfinished table and hides the open
         // window.
         EXPECT_TRUE(t.dialog->GetMatchRemainTableDlg().isHidden());
         EXPECT_EQ(t.MatchPanel().GetUnfinishedTables(), 0);
     }},
    {"TeamsReachTheSidePanel", Staged,
     [](T& t) { t.Frame(810, MaskedList({TeamItem(70001, MaskedRecord({{0, U32(300)}, {1, U16(2)}}))})); }, {}, "", "",
     {}, [](T& t) { EXPECT_EQ(t.feed->FalseSocketAnswers(), 0u); }},
    {"WaitingToContinueOffersTheChangeOfTable", Staged, [](T& t) { t.dialog->OnMatchWaitContinue(); },
     {"按下继续按钮开始配桌 -1"}, "", "", {},
     [](T& t) {
         // Waiting to continue brings both the change-table button and the match clock.
         EXPECT_TRUE(t.Shown(B::ChangeTable));
         EXPECT_TRUE(t.dialog->GetView().GetMatchClock()->is_visible());
     }},
    {"TheNextMatchsSignUpGoesToTheKernel", [](T& t) { t.dialog->GetView().ShowSignNextMatchButton(1); },
     [](T& t) {
         // The message is only queued; Settle delivers it.
         t.dialog->PostMessage(WM_SIGN_NEXT_MATCH);
         t.Settle();
     },
     {}, "", "", {"SignUpNextMatch"}, [](T& t) { EXPECT_FALSE(t.Shown(B::SignNextMatch)); }},
    {"ASignUpCountMessageDuringSignUp", [](T& t) { t.Status(T::State(2)); },
     [](T& t) {
         t.dialog->PostMessage(WM_MATCH_SIGNUP_COUNT);
         t.Settle();
     },
     {"已报名人数: 12 -1"}, "", "", {}, nullptr},
};

TEST_P(MatchEventTable, ShowsWhatTheEventSays)
{
    const SinkCase& c = GetParam();
    // Started here, since this suite's SetUp is empty.
    StartMatchRoom(MatchConfig::ModeStaged);
    c.arrange(*this);
    Forget();
    c.deliver(*this);
    Settle();
    EXPECT_THAT(dialog->prompts, ElementsAreArray(c.prompts));
    // A refused sign-up closes the window, so the panel is only read while the window lives.
    if (dialog->IsWindowAlive()) {
        // An empty expected message means the panel keeps what it showed at Forget.
        EXPECT_EQ(MatchPanel().GetMessage(), c.message.empty() ? messageBefore : c.message);
    }
    if (c.chat.empty())
        EXPECT_THAT(NewChat(), IsEmpty());
    else
        EXPECT_THAT(NewChat(), HasSubstr(c.chat));
    EXPECT_THAT(NewCalls(), ElementsAreArray(c.kernelCalls));
    if (c.more)
        c.more(*this);
}

// Each case is named after its name field, so those names must stay unique and valid test names.
INSTANTIATE_TEST_SUITE_P(Events, MatchEventTable, testing::ValuesIn(kSinkCases),
                         [](const testing::TestParamInfo<SinkCase>& info) { return std::string(info.param.name); });

// A pause's end is no new start: the start's message, line and clock stay as they were,
// and the pause's prompt goes.
TEST_F(MatchDialogTest, TheEndOfAPauseRepeatsNothingAndTakesThePauseAway)
{
    Status(State(3));
    const std::string started = Chat();
    ASSERT_THAT(started, HasSubstr("比赛开始"));
    // Hidden after the start, so the end can show the pause's end brought no new start message.
    MatchPanel().Hide();
    Status(State(0x103));
    ASSERT_TRUE(dialog->GetView().GetPrompt()->is_visible());
    dialog->prompts.clear();
    // The start again, now as the pause's end: chat, panel and prompts must stay untouched.
    Status(State(3));
    EXPECT_EQ(Chat(), started);
    EXPECT_FALSE(MatchPanel().is_visible());
    EXPECT_THAT(dialog->prompts, IsEmpty());
    EXPECT_FALSE(dialog->GetView().GetPrompt()->is_visible());
}

// The match buttons of the table and the match information panel.
TEST_F(MatchDialogTest, TheMatchDetailsButtonTogglesTheRemainingTables)
{
    CMatchRemainTableDlg& tables = dialog->GetMatchRemainTableDlg();
    ASSERT_TRUE(tables.isHidden());
    // Each details message flips the window: the first shows it, the second hides it.
    dialog->PostMessage(WM_MATCH_DETAILS);
    Settle();
    EXPECT_TRUE(tables.isVisible());
    dialog->PostMessage(WM_MATCH_DETAILS);
    Settle();
    EXPECT_TRUE(tables.isHidden());
}

// The remaining tables open over the table above the match band, clear of the band's lines
// and of the messages that slide into it.
TEST_F(MatchDialogTest, TheRemainingTablesOpenAboveTheMatchBand)
{
    CMatchRemainTableDlg& tables = dialog->GetMatchRemainTableDlg();
    dialog->PostMessage(WM_MATCH_DETAILS);
    Settle();
    ASSERT_TRUE(tables.isVisible());
    const QWidget* table = dialog->GetView().GetHwnd();
    ASSERT_NE(table, nullptr);
    const CL_Rect band = MatchPanel().get_window_geometry();
    // The band's geometry is in the table's coordinates; mapping to global puts it on the screen,
    // where the window's geometry lies.
    const QRect onScreen(table->mapToGlobal(QPoint(band.left, band.top)), QSize(band.get_width(), band.get_height()));
    EXPECT_LE(tables.geometry().bottom(), onScreen.top()) << "the list ends at " << tables.geometry().bottom()
                                                           << ", the band starts at " << onScreen.top();
    EXPECT_GE(tables.geometry().top(), table->mapToGlobal(QPoint(0, 0)).y());
    // Centred over the band within one pixel.
    EXPECT_NEAR(tables.geometry().center().x(), onScreen.center().x(), 1);
}

TEST_F(MatchDialogTest, AMatchWithoutARankPageQueriesTheOperatorsSite)
{
    const std::string& domain = g_GlobalOption.GetSubsiteDomain();
    ASSERT_FALSE(domain.empty());
    std::vector<std::string> opened;
    // The launcher is replaced so the address is recorded instead of opening a browser.
    platform::SetBrowserLauncher([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    dialog->PostMessage(WM_RANK_QUERY);
    Settle();
    // Reset to the default launcher before the checks, so a failure leaves no capture behind for
    // other tests.
    platform::SetBrowserLauncher({});
    EXPECT_EQ(opened, (std::vector<std::string>{"http://" + domain + "/"}));
}

// A match room whose system seats the players: the settlement closes its dialog after ten
// seconds and starts the continuation's timer.
class AutoSeatMatchTest : public MatchDialogTest {
public:
    void SetUp() override { StartMatchRoom(MatchConfig::ModeStaged, SERVER_RULE_AUTO_TABLE_EX); }

    void SettleHand()
    {
        // A game scene queued ahead of the hand's end, so the settlement meets a table that has
        // its scene.
        const Bytes scene = Body().Word(30).Word(10).Word(10).Word(60).Word(30).Byte(2).Word(0).Word(0).Word(0).Word(0);
        feed->QueueGameScene(0, 0, scene.data(), static_cast<std::uint16_t>(scene.size()));
        KernelUserSetup me = MeWith(MATCH_USER_PLAYING);
        // 2 wins and 1 loss make 3 hands played, which the continuation shows with the score 120.
        me.score.lScore = 120;
        me.score.lWinCount = 2;
        me.score.lLostCount = 1;
        feed->SetLocalUser(me);
        const Bytes end = GameMessageWriter::WriteBody(
            ServerGameEnd{.endKind = GameEndKind::Normal, .handScores = {6, -6, 6, -6}});
        // The end is queued as a socket message, with hand scores 6, -6, 6, -6, so it reaches the
        // client as the table would send it.
        feed->QueueSocketMessage(100, ServerGameEnd::kSubCommand, end.data(), static_cast<std::uint16_t>(end.size()));
        Settle();
    }

    CLE_EndDlg* EndDialog() const { return dynamic_cast<CLE_EndDlg*>(dialog->GetView().GetEndDlg()); }
};

TEST_F(AutoSeatMatchTest, TheSettlementsCloseAndItsTimerContinueTheMatchOnce)
{
    SettleHand();
    ASSERT_NE(EndDialog(), nullptr);
    EXPECT_TRUE(EndDialog()->IsAutoCloseArmed());
    EXPECT_TRUE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchContinue));

    // Both are due at once: the dialog closes and posts its message, and the timer's tick
    // comes first.
    EndDialog()->Update(10000);
    // The tick is delivered directly, before Settle can deliver the dialog's posted close message.
    dialog->OnTimer(CGameClientDlg::TimerMatchContinue);
    // 3 hands from 2 wins plus 1 loss, and the score 120.
    EXPECT_EQ(MatchPanel().GetMessage(), "您已打完 3 局\n当前积分 120");
    EXPECT_FALSE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchContinue));
    MatchPanel().Hide();
    // The dialog's posted message arrives here; the panel staying hidden shows the match was
    // continued only once.
    Settle();
    EXPECT_FALSE(MatchPanel().is_visible()) << "the dialog's message continued the match again";
}

TEST_F(AutoSeatMatchTest, ClosingTheSettlementContinuesTheMatch)
{
    SettleHand();
    // Waiting when the dialog closes, so the continuation shows the rounds panel instead of a hand
    // count.
    KernelUserSetup me = MeWith(MATCH_USER_WAITING);
    feed->SetLocalUser(me);
    EndDialog()->Update(10000);
    Settle();
    EXPECT_FALSE(EndDialog()->is_visible());
    EXPECT_FALSE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchContinue));
    EXPECT_TRUE(MatchPanel().IsPanelShown());
    EXPECT_EQ(MatchPanel().GetUnfinishedTables(), 1) << "the local user and player 2001 sit at table 0";
    // The ready flag of seat 0 stays hidden.
    EXPECT_FALSE(dialog->GetView().GetSeatFlag(CGameClientView::SeatFlag::Ready, 0)->is_visible());
}

// The match clock counts the running match's seconds; a timed round-robin match announces
// its last minute, and the clock stops once the match no longer runs.
TEST_F(MatchDialogTest, TheMatchClockAnnouncesTheLastMinuteAndStopsWithTheMatch)
{
    Configure(MatchConfig::ModeRoundRobin);
    // A fixed clock: with the start set 39 seconds before it, the elapsed time reads 39.
    GetMatchInfo().SetClock([] { return std::int64_t{1'000'000}; });
    // Rule kind 0 with value 100: at elapsed 40, 100 - 40 = 60 seconds remain, the moment
    // announced.
    MatchStatusBlock running = State(3, 1, 0, 100);
    running.startTime = 1'000'000 - 39;
    Status(running);
    ASSERT_EQ(GetMatchInfo().GetElapsed(), 39);
    ASSERT_TRUE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchClock));
    // Its seconds are ticked here, not by the wall clock.
    dialog->KillTimer(CGameClientDlg::TimerMatchClock);
    Forget();
    dialog->OnTimer(CGameClientDlg::TimerMatchClock);
    EXPECT_THAT(NewChat(), HasSubstr("注意:离比赛结束还有 60 秒"));
    Forget();
    // The second tick reaches 41 seconds, 59 remaining, and adds no line.
    dialog->OnTimer(CGameClientDlg::TimerMatchClock);
    EXPECT_THAT(NewChat(), IsEmpty());
    EXPECT_EQ(GetMatchInfo().GetElapsed(), 41);

    // The timer runs again, so the last checks can show that the end of the round stops it.
    dialog->SetTimer(CGameClientDlg::TimerMatchClock, 1000);
    Status(State(4, 1, 0, 100));
    // After state 4 the tick no longer counts: elapsed stays 41.
    dialog->OnTimer(CGameClientDlg::TimerMatchClock);
    EXPECT_EQ(GetMatchInfo().GetElapsed(), 41);
    EXPECT_FALSE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchClock));
}

} // namespace
