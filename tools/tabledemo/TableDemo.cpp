// Starts the real client on a staged game folder and shows a hand in progress: the four
// players enter and the scene of a trick under way arrives through the stand-in kernel's
// test interface; the game dialog shows it on the table.
//
//   mardle_tabledemo <path of the staged Mardle program> [--big] [--web PAGE | --show SCREEN]
//                    [--phase PHASE] [--history] [--replay | --replay-end -review]
//                    [--replay-in-play middle|ended]
//                    [--match [--team-list FILE] [--match-panel STATE [--slide-picture FILE]]]
//
// --big sizes the main window to 1440 x 838, the size from which the big layout is used.
// --web opens the page (a file under the platform folder) in a named web dialog over the
// table, as a web message from the platform would.
// --show opens one of the table's screens over the hand: phrases, signal, options, qrcode,
// prompt, certificate (a match's award), animations (a tractor, floating scores and every
// gift, started a moment before the shot is due), usermenu (a long chat and the side panel's
// menu of a player), chatshot (the chat screenshot's save dialog), props (the prop bar with
// the tool tip of a prop under the pointer), buyprop (the buy dialog of a prop clicked in the
// bar), gift (a gift between two seats as the kernel reports it, caught in flight, with its
// chat line), players (six watchers beside the four players: the player list with more rows
// than it shows), leaverequest (the close request during the hand: the leave-request dialog) or
// leaveanswer (another player asks to leave: the answer dialog, shot a few seconds into its
// count-down).
// --phase shows the hand in another phase, the local player to move: bidding, trump (the
// banker names trump), bury (the banker buries), buryend (the bury just made, its bottom row
// and prompt showing), or end (the hand's settlement dialog).
// --history lets the local table play (not the feed) until the user has three hands in his
// history, then opens the history screen.
// --replay, in replay mode, loads the game folder's last replay and steps into its middle;
// --replay-end to its last step, the hand's settlement.
// --replay-in-play, in play after the settled hand of --phase end, opens the game folder's
// last replay as key 8 does and steps into its middle (middle), or to its end and past it,
// which gives the table between hands back (ended).
// --match starts the client in a match room and feeds a running team match: its record, five
// teams, nine tables still playing and its status; the remaining-tables dialog shows over
// the table, and with --team-list FILE the filled team list is also saved, at a size that
// shows its rows, as a picture. With --match-panel STATE the match information band shows
// instead of the remaining-tables dialog: hands, rounds or finished (the three states of a
// team match, the own team second), staged (a staged match's promotion figures), or message
// (the match's start sliding in; with --slide-picture FILE the table is also saved as drawn
// with the message half way in).
//
// When MARDLE_DEMO_READY names a file, the demo creates it once the table shows what was
// asked for, so that a screenshot waits for that instead of for a fixed time.

#include "cl/CL_DisplayWindow.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_GUIManager.h"
#include "components/kernel/LocalGifts.h"
#include "core/CMatchInfo.h"
#include "core/GameMessageWriter.h"
#include "core/GameScene.h"
#include "core/ScoreHistoryStore.h"
#include "game/CGameClientApp.h"
#include "game/CGameClientDlg.h"
#include "game/CGameClientView.h"
#include "interfaces/IKernelTestFeed.h"
#include "panels/BrowserModule.h"
#include "panels/CGameFrameControl.h"
#include "panels/CPropertyDlg.h"
#include "panels/CTeamListView.h"
#include "tests/support/MatchRecordWriter.h"
#include "panels/CUserListView.h"
#include "panels/WebEngineSandbox.h"
#include "tests/support/FakeMatchUserItem.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "view/CLE_MatchRewardDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/ViewMessageCodes.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QSaveFile>
#include <QTimer>

#include <array>
#include <ctime>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int BigWidth = 1440;
constexpr int BigHeight = 838;
constexpr std::uint16_t OwnChair = 1;
constexpr int StartDelayMs = 300;
constexpr int ScreenDelayMs = 1500;
// The shot is taken 6 seconds after the start: the animations run by then for a third of a second.
constexpr int AnimationDelayMs = 5650;
// How long the leave answer counts down before the shot is due.
constexpr int LeaveAnswerShotDelayMs = 1500;

class DemoApp : public CGameClientApp {
public:
    using CGameClientApp::SetProgramPath;
};

// The own hand after the banker took the bottom: 33 cards, trump hearts.
const std::vector<CardByte> OwnHand = {
    0x5F, 0x5E, 0x37, 0x37, 0x27, 0x17, 0x31, 0x3D, 0x3D, 0x3C, 0x3A, 0x39, 0x35, 0x33, 0x41, 0x4C, 0x4B,
    0x4A, 0x48, 0x45, 0x44, 0x2D, 0x2B, 0x2A, 0x29, 0x26, 0x22, 0x11, 0x1C, 0x1A, 0x18, 0x16, 0x13};
// The trick so far, by chair: chair 1, the local player, has not played yet.
const std::array<std::vector<CardByte>, 4> Played = {{
    {0x4D, 0x4D, 0x4C, 0x4C},
    {},
    {0x48, 0x48, 0x45, 0x45},
    {0x4A, 0x4A, 0x49, 0x49},
}};

// The time the table takes to draw what it was given before the demo says it is ready.
constexpr int ReadyDelayMs = 800;
// How long after the ready file the shot's pointer is surely in place.
constexpr int PointerRestMs = 500;
constexpr int HistoryPollMs = 50;
constexpr std::size_t HistoryHands = 3;
constexpr int ReplaySteps = 30;

// The phases the demo shows: the scene's status, and whether the bury's end or the
// settlement follows it.
struct Phase {
    const char* name;
    std::uint8_t status;
    bool settled;
    bool buried = false;
};
constexpr std::array<Phase, 6> Phases = {{{"bidding", GAME_STATUS_CALL_SCORE, false},
                                          {"trump", GAME_STATUS_CALL_COLOR, false},
                                          {"bury", GAME_STATUS_SEND_CONCEAL, false},
                                          {"buryend", GAME_STATUS_SEND_CONCEAL, false, true},
                                          {"trick", GAME_STATUS_PLAY, false},
                                          {"end", GAME_STATUS_PLAY, true}}};
// What the local player buries at the bury's end: eight low cards of its hand.
const CardList Buried = {0x11, 0x13, 0x16, 0x18, 0x1A, 0x1C, 0x22, 0x26};

const Phase* FindPhase(const std::string& name)
{
    for (const Phase& phase : Phases)
        if (name == phase.name)
            return &phase;
    return nullptr;
}

// The scene of the hand in a phase, the local player to move. Bidding: chairs 3 and 0 bid,
// 100 is best. Trump and burying: the local player won the bidding and holds the bottom.
// Play: chairs 2, 3 and 0 have played to the trick.
std::vector<std::uint8_t> SceneBody(std::uint8_t status)
{
    GameScene scene;
    scene.status = status;
    scene.handCounts = {25, static_cast<std::uint16_t>(OwnHand.size()), 25, 25};
    scene.hands[OwnChair] = OwnHand;
    if (status == GAME_STATUS_CALL_SCORE) {
        scene.handCounts[OwnChair] = 25;
        scene.hands[OwnChair].resize(25);
        scene.firstBidder = 3;
        scene.bestBidChair = 0;
        scene.currentBidder = OwnChair;
        scene.bids = {100, 0, 0, 110};
        return GameMessageWriter::WriteBody(scene);
    }
    const bool ownBanker = status != GAME_STATUS_PLAY;
    scene.banker = ownBanker ? OwnChair : 3;
    scene.bid = 100;
    scene.trumpColor = status == GAME_STATUS_CALL_COLOR ? 0 : 0x30;
    scene.trickLeader = 2;
    scene.currentChair = OwnChair;
    for (std::uint16_t chair : {2, 3, 0})
        scene.trickCards[chair] = Played[chair];
    scene.caughtPoints = {35, 20, 5, 0};
    return GameMessageWriter::WriteBody(scene);
}

// The hand's end: chair 3 banked 100 and the others caught enough to win.
std::vector<std::uint8_t> SettlementBody()
{
    const ServerGameEnd end{.handScores = {2, 2, 2, -6}, .bottomMultiplier = 2,
                            .bottomCards = {0x1D, 0x1D, 0x2A, 0x25, 0x19, 0x14, 0x43, 0x42}};
    return GameMessageWriter::WriteBody(end);
}

void SignalReadyLater()
{
    const QString path = qEnvironmentVariable("MARDLE_DEMO_READY");
    if (path.isEmpty())
        return;
    QTimer::singleShot(ReadyDelayMs, [path] {
        // Made whole under its name at once, so a waiting script never sees it half made.
        QSaveFile ready(path);
        if (!ready.open(QIODevice::WriteOnly) || !ready.commit())
            qWarning("mardle_tabledemo: cannot write the ready file %s", qPrintable(path));
    });
}

// A few lines in the side panel's chat: a line to everybody, a whisper and a system line.
void ShowChat(CGameClientDlg& dialog, IKernelTestFeed& feed)
{
    IClientUserItem* talker = dialog.GetUserItemByChair(2);
    IClientUserItem* me = dialog.GetUserItemByChair(OwnChair);
    feed.QueueSinkEvent([](IClientKernelSink4& sink) { sink.OnSystemMessage(0x0001, "欢迎来到本房间,祝您游戏愉快!", 0); });
    feed.QueueSinkEvent([talker](IClientKernelSink4& sink) { sink.OnUserChat(talker, nullptr, "大家好,这把我们拿下!", 0xFF0000, -1); });
    feed.QueueSinkEvent([talker, me](IClientKernelSink4& sink) { sink.OnUserChat(talker, me, "留好大王", 0x008000, -1); });
}

// The platform's props as the local table offers them: the four gifts defined, a few of
// each owned.
void ShowProps(IKernelTestFeed& feed)
{
    for (const LocalGift& gift : LocalGifts)
        feed.QueueSinkEvent([gift](IClientKernelSink4& sink) {
            sink.OnPropInfo(gift.propId, gift.name, 0, 0, 0, gift.price, 0, gift.description);
        });
    for (const LocalGift& gift : LocalGifts)
        feed.QueueSinkEvent([gift](IClientKernelSink4& sink) { sink.OnUserPropChange(gift.propId, gift.owned, 0, 0); });
}

void ShowHand(CGameClientDlg& dialog, IKernelTestFeed& feed, const Phase& phase)
{
    const char* names[] = {"青山", "Alice", "绿水长流", "Bob"};
    // Their looks (face values 0 to 5 men, 6 to 11 women) and genders (1 a man, 2 a woman).
    const std::uint32_t faces[] = {2, 9, 6, 4};
    const std::uint8_t genders[] = {1, 2, 2, 1};
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        KernelUserSetup user;
        user.userId = 1000 + chair;
        user.nickname = names[chair];
        user.faceId = faces[chair];
        user.gender = genders[chair];
        user.tableId = 7;
        user.chair = chair;
        user.status = US_PLAYING;
        if (chair == OwnChair)
            feed.SetLocalUser(user);
        else
            feed.AddUser(user);
    }
    // The kernel's own enter at its start named the chair the user had then: the user takes
    // his demo chair as the others take theirs, and the seat shows his avatar.
    IClientUserItem* me = dialog.GetUserItemByChair(OwnChair);
    feed.QueueSinkEvent([me](IClientKernelSink4& sink) { sink.OnEventUserEnter(me, OwnChair, false); });
    // The seats' users are the frame's to hand to the view as players enter; the demo seats
    // them itself until that joins.
    auto* view = static_cast<CGameClientView*>(dialog.GetGameView());
    for (std::uint16_t chair = 0; chair < 4; ++chair)
        view->SetUserItem(dialog.ChairToViewSeat(chair), dialog.GetUserItemByChair(chair));
    const std::vector<std::uint8_t> body = SceneBody(phase.status);
    feed.QueueGameScene(phase.status, 0, body.data(), static_cast<std::uint16_t>(body.size()));
    if (phase.buried) {
        const std::vector<std::uint8_t> play = GameMessageWriter::WriteBody(ServerGamePlay{.buriedCards = Buried});
        feed.QueueSocketMessage(100, SUB_S_GAME_PLAY, play.data(), static_cast<std::uint16_t>(play.size()));
    }
    if (phase.settled) {
        const std::vector<std::uint8_t> end = SettlementBody();
        feed.QueueSocketMessage(100, SUB_S_GAME_END, end.data(), static_cast<std::uint16_t>(end.size()));
    }
    ShowChat(dialog, feed);
    ShowProps(feed);
}

// The local table plays on until the user's history holds enough hands; between two hands
// the user closes the settlement and opens the history.
void ShowHistoryWhenPlayed(CGameClientDlg& dialog)
{
    if (dialog.GetScoreHistory().GetCount() < HistoryHands || dialog.GetGameStatus() != GAME_STATUS_FREE) {
        QTimer::singleShot(HistoryPollMs, [&dialog] { ShowHistoryWhenPlayed(dialog); });
        return;
    }
    if (auto* settlement = dynamic_cast<CLE_EndDlg*>(dialog.GetView().GetEndDlg()))
        settlement->OnOk();
    dialog.OnHistoryScore();
    SignalReadyLater();
}

void ShowReplay(CGameClientDlg& dialog, bool toEnd)
{
    dialog.OnReplayControl(ReplayControlLoadDefault);
    if (toEnd) {
        dialog.OnReplayControl(ReplayControlLast);
    } else {
        for (int step = 0; step < ReplaySteps; ++step)
            dialog.OnReplayControl(ReplayControlNext);
    }
    SignalReadyLater();
}

void ShowReplayInPlay(CGameClientDlg& dialog, const std::string& how)
{
    if (auto* settlement = dynamic_cast<CLE_EndDlg*>(dialog.GetView().GetEndDlg()))
        settlement->OnOk();
    CReplayPlayer& player = dialog.GetReplayPlayer();
    player.LoadDefault();
    for (int step = 0; step < ReplaySteps; ++step)
        player.StepForward();
    if (how == "ended") {
        while (!player.IsAtEnd())
            player.StepForward();
        dialog.EndInGameReplay();
    }
    SignalReadyLater();
}

void ShowAnimations(CGameClientView& view)
{
    view.PlayTractorAnimation(0);
    for (std::uint16_t seat = 0; seat < 4; ++seat)
        view.ShowFloatScore(seat, seat == 2 ? -20 : 5 + 10 * seat);
    view.PlayFireworks(0, 0, 0, 1);
    view.PlayFireworks(0, 0, 2, 0);
    view.PlayFlowerAnimation(2, 1);
    view.PlayLoveAnimation(2, 3);
    view.PlayThrowEggAnimation(1, 0);
    view.PlayGainedRewardAnimation();
}

// Opens a screen as the player or the game would.
void ShowScreen(CGameClientDlg& dialog, const std::string& screen)
{
    auto& view = *static_cast<CGameClientView*>(dialog.GetGameView());
    if (screen == "phrases") {
        view.OnToggleVoiceDlg();
    } else if (screen == "signal") {
        const std::array<CardByte, 2> mine{0x33, 0x3B};
        view.SetSignalCards(CGameClientDlg::OwnViewSeat, mine);
        dialog.OnUserMessage(WM_SIGNAL_CARD, 0, 0);
    } else if (screen == "options") {
        dialog.OnGameOptionSet();
    } else if (screen == "qrcode") {
        view.OnToggleQrCodeDlg();
    } else if (screen == "prompt") {
        dialog.ShowPrompt("等待庄家扣底，请稍候……", 30);
    } else if (screen == "animations") {
        QTimer::singleShot(AnimationDelayMs - ScreenDelayMs, [&view] {
            ShowAnimations(view);
            SignalReadyLater();
        });
        return;
    } else if (screen == "usermenu" || screen == "chatshot") {
        // Both open a modal window: the shot is due while it is up.
        SignalReadyLater();
        CGameFrameControl* panel = dialog.GetFacePanel();
        if (panel == nullptr)
            return;
        if (screen == "chatshot") {
            panel->GetButton(CGameFrameControl::IdScreenshot)->click();
            return;
        }
        // Enough chat for the chat view's scroll bar, then the menu of the second player.
        for (int line = 1; line <= 24; ++line)
            dialog.InsertSystemString(("第 " + std::to_string(line) + " 条消息").c_str());
        CUserListView* list = panel->GetUserList();
        if (QTreeWidgetItem* row = list->topLevelItem(1))
            emit list->customContextMenuRequested(list->visualItemRect(row).center());
        return;
    } else if (screen == "props") {
        CPropertyDlg* bar = dialog.GetFacePanel() != nullptr ? dialog.GetFacePanel()->GetPropBar() : nullptr;
        QRect cell;
        // The shot rests the pointer on the second prop once the demo is ready; its name then
        // shows as the bar's tool tip (shown here, as a window without a window manager is
        // never active and Qt shows no tool tip of its own then).
        if (bar != nullptr && bar->GetItemRect(1, cell)) {
            const QPoint at = cell.center();
            QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
            QTimer::singleShot(ReadyDelayMs + PointerRestMs, bar, [bar, at] {
                QToolTip::showText(bar->mapToGlobal(at + QPoint(8, 16)), bar->toolTip(), bar, QRect(), 60000);
            });
        }
    } else if (screen == "buyprop") {
        // The dialog is modal: the shot is due while it is up.
        SignalReadyLater();
        if (CPropertyDlg* bar = dialog.GetFacePanel() != nullptr ? dialog.GetFacePanel()->GetPropBar() : nullptr)
            bar->OnItemClicked(1002);
        return;
    } else if (screen == "gift") {
        QTimer::singleShot(AnimationDelayMs - ScreenDelayMs, [&dialog] {
            void* feed = nullptr;
            if (dialog.QueryKernelInterface(IID_IKernelTestFeed, &feed) != nullptr) {
                // Bob (chair 3) gives the local player flowers.
                const std::vector<std::uint8_t> body = {0xEB, 0x03, 0, 0, 0xEA, 0x03, 0, 0, 0xE9, 0x03, 0, 0};
                static_cast<IKernelTestFeed*>(feed)->QueueSinkEvent([body](IClientKernelSink4& sink) {
                    sink.OnGiftEffect(static_cast<std::uint16_t>(body.size()), body.data());
                });
                static_cast<IKernelTestFeed*>(feed)->Release();
            }
            SignalReadyLater();
        });
    } else if (screen == "players") {
        // Watchers beside the four players, two of them members: more rows than the player
        // list shows at once.
        void* feed = nullptr;
        if (dialog.QueryKernelInterface(IID_IKernelTestFeed, &feed) != nullptr) {
            const char* names[] = {"白云", "Carol", "明月松间", "Dave", "小溪", "清泉石上"};
            for (std::uint32_t index = 0; index < std::size(names); ++index) {
                KernelUserSetup watcher;
                watcher.userId = 2000 + index;
                watcher.nickname = names[index];
                watcher.faceId = index * 2;
                watcher.memberOrder = index % 3 == 0 ? 2 : MEMBER_ORDER_NONE;
                watcher.tableId = 7;
                watcher.chair = static_cast<std::uint16_t>(index % 4);
                watcher.lookon = 1;
                watcher.status = 4; // looking on
                static_cast<IKernelTestFeed*>(feed)->AddUser(watcher);
            }
            static_cast<IKernelTestFeed*>(feed)->Release();
        }
    } else if (screen == "leaverequest") {
        // The request dialog is modal: the shot is due while it is up.
        SignalReadyLater();
        dialog.PostMessage(platform::WM_CLOSE);
        return;
    } else if (screen == "leaveanswer") {
        void* feed = nullptr;
        if (dialog.QueryKernelInterface(IID_IKernelTestFeed, &feed) != nullptr) {
            const auto asking = static_cast<std::uint16_t>((dialog.GetMeChairID() + 1) % 4);
            static_cast<IKernelTestFeed*>(feed)->QueueSinkEvent(
                [asking](IClientKernelSink4& sink) { sink.OnStandupRequest(asking, "家里有事，先走一步"); });
            static_cast<IKernelTestFeed*>(feed)->Release();
        }
        QTimer::singleShot(LeaveAnswerShotDelayMs, [] { SignalReadyLater(); });
        return;
    } else if (screen == "certificate") {
        CLE_MatchRewardDlg* certificate = view.GetMatchRewardDlg();
        GetMatchInfo().SetMatchConfig(match_writer::Config(31, "周末擂台赛", MatchConfig::ModeStaged));
        certificate->SetReward("玩家甲", 0, 3, "100 金币");
        certificate->ShowReward(30);
    }
    SignalReadyLater();
}

struct MatchShot {
    std::string teamListFile;
    std::string panel;
    std::string slideFile;
};

constexpr std::uint32_t FirstTeamId = 70001;
constexpr int SlideTicks = 25;
constexpr unsigned int TickMs = 16;

bool IsTeamPanel(const std::string& panel)
{
    return panel == "hands" || panel == "rounds" || panel == "finished";
}

// The match information band as the game dialog fills it between hands, or the start of
// the match sliding in.
void ShowMatchPanel(CGameClientDlg& dialog, const MatchShot& shot)
{
    auto& view = *static_cast<CGameClientView*>(dialog.GetGameView());
    CLE_MatchInfoPrompt* band = view.GetMatchInfoPrompt();
    if (band == nullptr)
        return;
    if (shot.panel == "message") {
        band->ShowMessage("比赛开始\n当前阶段: 淘汰赛\n赛制: 定时排名\n比赛时长: 01:00:00", 10000,
                          CLE_MatchInfoPrompt::FromBottom, 0, 5);
        if (shot.slideFile.empty())
            return;
        for (int tick = 0; tick < SlideTicks; ++tick)
            band->Update(TickMs);
        view.GetGuiManager()->render_windows();
        view.GetDisplayWindow()->get_back_buffer().save(QString::fromStdString(shot.slideFile));
        return;
    }
    // Between hands: the table cleared, waiting for the other tables.
    view.ClearAllCards();
    view.HideActionButtons();
    view.HideTimersAndPopups();
    static testing_support::FakeMatchUserItem own(1001, "Alice");
    own.teamId = FirstTeamId;
    own.matchScore = {286, 3, 2, 1, 0, 0};
    own.flags = shot.panel == "finished" ? MATCH_USER_OUT
                : shot.panel == "rounds" ? MATCH_USER_WAITING
                                         : MATCH_USER_PLAYING;
    band->SetMatchUser(&own);
    GetMatchInfo().SetOwnRank(5);
    band->ShowRoundInfo(own.matchScore.lScore, shot.panel == "finished" ? 0 : 9);
}

// A running team match in a match room, fed as the server sends it.
void ShowMatch(CGameClientDlg& dialog, IKernelTestFeed& feed, const MatchShot& shot)
{
    using namespace match_writer;
    ServerAttribute room = dialog.GetServerAttribute();
    room.wServerType = SERVER_TYPE_MATCH;
    feed.SetServerAttribute(room);
    const auto frame = [&feed](std::uint16_t subCommand, const Bytes& body) {
        feed.QueueSocketMessage(101, subCommand, body.data(), static_cast<std::uint16_t>(body.size()));
    };
    frame(801, FrameRecord(Config(31, "周末精英赛", IsTeamPanel(shot.panel) ? MatchConfig::ModeTeam : 1), Trailer{2, 3}));
    const std::array<std::pair<const char*, std::int32_t>, 5> teams = {
        {{"青龙战队", 1860}, {"白虎战队", 1420}, {"朱雀战队", 2310}, {"玄武战队", -80}, {"麒麟战队", 960}}};
    std::vector<Bytes> teamItems;
    std::vector<std::pair<std::int32_t, std::uint32_t>> byScore;
    for (std::uint32_t index = 0; index < teams.size(); ++index)
        byScore.push_back({teams[index].second, index});
    std::sort(byScore.rbegin(), byScore.rend());
    for (std::uint16_t rank = 1; rank <= byScore.size(); ++rank) {
        const auto [score, index] = byScore[rank - 1u];
        teamItems.push_back(TeamItem(FirstTeamId + index, MaskedRecord({{0, U32(static_cast<std::uint32_t>(score))},
                                                                  {1, U16(rank)},
                                                                  {3, Text(teams[index].first)}})));
    }
    frame(810, MaskedList(teamItems));
    std::vector<Bytes> tableItems;
    for (std::uint16_t table = 1; table <= 9; ++table)
        tableItems.push_back(TableItem(table, MaskedRecord({{3, U32(static_cast<std::uint32_t>(30 - 3 * table))}})));
    frame(902, MaskedList(tableItems));
    MatchStatusBlock status;
    status.state = MatchStatusBlock::StateRunning;
    status.stageType = 1;
    status.ruleKind = shot.panel == "staged" ? 1 : 0;
    status.ruleValue = 3600;
    status.ruleDuration = 1800;
    status.promotedCount = 24;
    status.cutOffCount = 36;
    status.stageIndex = 1;
    status.startTime = static_cast<std::int64_t>(std::time(nullptr)) - 754;
    status.stageTime = static_cast<std::int64_t>(std::time(nullptr)) + 2845;
    const Bytes block = StatusBlock(status);
    // The plain shot also offers the next match's sign-up.
    const bool nextMatch = shot.panel.empty();
    feed.QueueSinkEvent([block, nextMatch](IClientKernelSink4& sink) {
        sink.OnMatchStatus(block.data(), static_cast<std::uint32_t>(block.size()));
        sink.OnMatchScore(48);
        if (nextMatch)
            sink.OnMatchReady();
    });
    QTimer::singleShot(ScreenDelayMs, [&dialog, shot] {
        if (!shot.panel.empty()) {
            ShowMatchPanel(dialog, shot);
        } else {
            // The next match is offered between hands: the hand's own buttons are gone.
            static_cast<CGameClientView*>(dialog.GetGameView())->HideActionButtons();
            // The remaining tables open as the band's details button opens them.
            dialog.OnMatchDetails();
        }
        const std::string& teamListFile = shot.teamListFile;
        if (CTeamListView* list = dialog.GetFacePanel()->GetTeamList(); list != nullptr && !teamListFile.empty()) {
            const QSize shown = list->size();
            list->resize(shown.width(), 150);
            // The list shows or hides its scroll bars for its new size in a queued call.
            QCoreApplication::processEvents();
            list->grab().save(QString::fromStdString(teamListFile));
            list->resize(shown);
        }
        SignalReadyLater();
    });
}

} // namespace

DemoApp theApp;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: mardle_tabledemo <staged Mardle program> [--big] [--web PAGE | --show SCREEN] [--phase PHASE]"
                     " [--history] [--replay | --replay-end -review] [--replay-in-play middle|ended]"
                     " [--match [--team-list FILE] [--match-panel STATE [--slide-picture FILE]]]\n";
        return 2;
    }
    bool big = false;
    bool history = false;
    bool replay = false;
    bool replayToEnd = false;
    std::string replayInPlay;
    const Phase* phase = FindPhase("trick");
    std::string webPage;
    std::string screen;
    bool match = false;
    MatchShot matchShot;
    for (int index = 2; index < argc; ++index) {
        if (std::strcmp(argv[index], "--big") == 0)
            big = true;
        else if (std::strcmp(argv[index], "--history") == 0)
            history = true;
        else if (std::strcmp(argv[index], "--replay") == 0)
            replay = true;
        else if (std::strcmp(argv[index], "--replay-end") == 0)
            replay = replayToEnd = true;
        else if (std::strcmp(argv[index], "--replay-in-play") == 0 && index + 1 < argc) {
            replayInPlay = argv[++index];
            phase = FindPhase("end");
        }
        else if (std::strcmp(argv[index], "--phase") == 0 && index + 1 < argc && FindPhase(argv[index + 1]) != nullptr)
            phase = FindPhase(argv[++index]);
        else if (std::strcmp(argv[index], "--web") == 0 && index + 1 < argc)
            webPage = argv[++index];
        else if (std::strcmp(argv[index], "--show") == 0 && index + 1 < argc)
            screen = argv[++index];
        else if (std::strcmp(argv[index], "--match") == 0)
            match = true;
        else if (std::strcmp(argv[index], "--team-list") == 0 && index + 1 < argc)
            matchShot.teamListFile = argv[++index];
        else if (std::strcmp(argv[index], "--match-panel") == 0 && index + 1 < argc)
            matchShot.panel = argv[++index];
        else if (std::strcmp(argv[index], "--slide-picture") == 0 && index + 1 < argc)
            matchShot.slideFile = argv[++index];
    }
    WebEngineSandbox::Prepare();
    QApplication application(argc, argv);
    MardleInstallBrowser();
    theApp.SetProgramPath(argv[1]);
    // After the kernel has started and delivered its first events.
    QTimer::singleShot(StartDelayMs, [big, history, replay, replayToEnd, replayInPlay, phase, webPage, screen, match,
                                      matchShot] {
        auto* dialog = static_cast<CGameClientDlg*>(theApp.GetMainDialog());
        if (dialog == nullptr)
            return;
        if (big)
            dialog->setGeometry(0, 0, BigWidth, BigHeight);
        if (history) {
            ShowHistoryWhenPlayed(*dialog);
            return;
        }
        if (replay) {
            ShowReplay(*dialog, replayToEnd);
            return;
        }
        void* feed = nullptr;
        if (dialog->QueryKernelInterface(IID_IKernelTestFeed, &feed) == nullptr)
            return;
        ShowHand(*dialog, *static_cast<IKernelTestFeed*>(feed), *phase);
        if (match) {
            ShowMatch(*dialog, *static_cast<IKernelTestFeed*>(feed), matchShot);
            static_cast<IKernelTestFeed*>(feed)->Release();
            return;
        }
        static_cast<IKernelTestFeed*>(feed)->Release();
        if (!webPage.empty())
            dialog->ShowWebDialog("demo", webPage.c_str(), nullptr, nullptr);
        if (!replayInPlay.empty())
            QTimer::singleShot(ScreenDelayMs - StartDelayMs, [dialog, replayInPlay] { ShowReplayInPlay(*dialog, replayInPlay); });
        else if (!screen.empty())
            QTimer::singleShot(ScreenDelayMs - StartDelayMs, [dialog, screen] { ShowScreen(*dialog, screen); });
        else
            SignalReadyLater();
    });
    // A match room is the command line's as well as the room record's.
    char matchRoom[] = "/ServerType:4";
    std::vector<char*> arguments{argv[0]};
    if (match)
        arguments.push_back(matchRoom);
    return theApp.Run(static_cast<int>(arguments.size()), arguments.data());
}
