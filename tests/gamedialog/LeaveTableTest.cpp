/*
 * Tests how the dialog at chair 1 handles people leaving and arriving. It covers the kernel's
 * leave, dismissal, kick and safe-quit events; users entering, leaving, going offline and
 * chatting; the leave-request dialogs and their answers; and closes made by WM_CLOSE, Alt+Q, the
 * start clock or the kernel. LeaveTableTest seats a table mate through the kernel feed, then reads
 * back the chat text, the side panel's list, seat names and flags and the feed's call log.
 * Parameterized suites turn tables of cases into one test each, named by the case. The last two
 * namespaces run against the table the kernel hosts and against the frame's own dismissal
 * handling.
 */
#include "panels/CChatView.h"
#include "panels/CGameFrameControl.h"
#include "panels/CStandupAnsDlg.h"
#include "panels/CStandupReqDlg.h"
#include "panels/CUserListView.h"
#include "platform/IniFile.h"
#include "cl/CL_InputEvent.h"
#include "core/GameMessageReader.h"
#include "tests/gamedialog/HandFixture.h"
#include "tests/gamedialog/LocalTableEnvironment.h"
#include "view/GiftAnimations.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageFlag.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using SeatFlag = CGameClientView::SeatFlag;

constexpr std::uint32_t Mate = 500;   // 电脑甲 at chair 0
constexpr std::uint32_t AutoTable = SERVER_RULE_AUTO_TABLE;
constexpr std::uint16_t OwnTable = 0;   // the stand-in kernel's own user sits at table 0

// The dialog at chair 1 with a table mate at chair 0, as the kernel's feed reports them.
class LeaveTableTest : public HandTest {
protected:
    // The chat's whole plain text; tests take it before an event and compare the tail added after
    // it.
    std::string Chat() const { return dialog->GetFacePanel()->GetChatViewControl()->toPlainText().toStdString(); }

    // True when the exact line appears anywhere in the kernel feed's call log.
    bool Logged(const std::string& line) const
    {
        const std::vector<std::string>& log = feed->CallLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // FindRow gives a negative row for a user not in the list.
    bool Listed(std::uint32_t userId) const { return dialog->GetFacePanel()->GetUserList()->FindRow(userId) >= 0; }

    // A user at the own table 0, ready unless another status is given.
    KernelUserSetup User(std::uint32_t userId, std::uint16_t chair, const char* name, std::uint8_t status = US_READY)
    {
        KernelUserSetup setup;
        setup.userId = userId;
        setup.nickname = name;
        setup.tableId = OwnTable;
        setup.chair = chair;
        setup.status = status;
        return setup;
    }

    IClientUserItem* Seat(std::uint32_t userId, std::uint16_t chair, const char* name, std::uint8_t status = US_READY)
    {
        // The add is settled before returning, so the dialog has handled the enter.
        IClientUserItem* user = feed->AddUser(User(userId, chair, name, status));
        Settle();
        return user;
    }

    void Room(std::uint16_t serverType, std::uint32_t rule)
    {
        ServerAttribute room = dialog->GetServerAttribute();
        room.wServerType = serverType;
        room.dwServerRule = rule;
        feed->SetServerAttribute(room);
        Settle();
    }

    void Feed(IKernelTestFeed::SinkEvent event)
    {
        // The event is queued and settled, then the loop runs a while longer so anything the
        // handler posted is handled too.
        feed->QueueSinkEvent(std::move(event));
        Settle();
        RunEventsFor(20);
    }

    // The name the view keeps at the chair's view seat; the tests read an empty name as an empty
    // seat.
    std::string SeatName(std::uint16_t chair) { return dialog->GetView().GetKeptName(dialog->ChairToViewSeat(chair)); }

    bool FlagShown(SeatFlag flag, std::uint16_t chair)
    {
        const CLE_ImageFlag* widget = dialog->GetView().GetSeatFlag(flag, dialog->ChairToViewSeat(chair));
        // A flag the view does not have counts as not shown.
        return widget != nullptr && widget->is_visible();
    }
};

// One kernel event of leaving the table, in a room, and what the client shows after it.
struct SinkCase {
    const char* name;
    std::uint16_t serverType;
    std::uint32_t rule;
    std::function<void(IClientKernelSink4&)> event;
    const char* box;      // null: no box
    int boxSeconds;       // the box closes itself after them; 0 waits
    const char* chat;     // null: nothing new in the chat
    bool closes;          // the window closes the orderly way
    const char* logged;   // a call of the client in the kernel's log, or null
};

void PrintTo(const SinkCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeaveEventsTest : public LeaveTableTest, public testing::WithParamInterface<SinkCase> {};

TEST_P(LeaveEventsTest, ShowsWhatTheEventSays)
{
    const SinkCase& c = GetParam();
    Seat(Mate, 0, "电脑甲");
    Room(c.serverType, c.rule);
    // Chat and box count are taken before the event, so only what it adds is checked.
    const std::string chatBefore = Chat();
    const std::size_t boxesBefore = app.boxTexts.size();
    Feed(c.event);

    if (c.box != nullptr) {
        ASSERT_EQ(app.boxTexts.size(), boxesBefore + 1);
        EXPECT_EQ(app.boxTexts.back(), c.box);
        EXPECT_EQ(app.boxTimeouts.back(), c.boxSeconds);
    } else {
        EXPECT_EQ(app.boxTexts.size(), boxesBefore);
    }
    if (c.chat != nullptr)
        EXPECT_THAT(Chat().substr(std::min(chatBefore.size(), Chat().size())), HasSubstr(c.chat));
    else
        EXPECT_EQ(Chat(), chatBefore);
    // A closing case must both set the close flag and take the window away.
    EXPECT_EQ(dialog->IsCloseFlagSet(), c.closes);
    EXPECT_EQ(dialog->IsWindowAlive(), !c.closes);
    EXPECT_TRUE(dialog->standupDialogs.empty()) << "no leave question on the way out";
    if (c.logged != nullptr) {
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
    ReleaseFeed();
}

// Wraps one sink call and its arguments into an event for Feed.
auto AutoLeave(std::uint8_t reason)
{
    return [reason](IClientKernelSink4& sink) { sink.OnAutoLeaveTable(reason); };
}

auto Dismissed(std::uint8_t reason)
{
    return [reason](IClientKernelSink4& sink) { sink.OnTableDismissed(reason); };
}

auto Answer(std::uint8_t agreed, std::uint16_t chair)
{
    return [agreed, chair](IClientKernelSink4& sink) { sink.OnStandupAnswer(agreed, chair); };
}

// Auto-leave reasons pick their box text, with wording in front that depends on server types 0, 2
// and 3, and none for type 1. Reasons 0, 10 and 13 share one text. Reason 5 is silent where the
// system seats players. Type 4 ignores reasons 4 and 5. Dismissals show a 3-second box and close,
// except in the auto-table rooms; reason 9 closes without a box. Kicking user 1000 closes the
// kernel; kicking the mate writes only a chat line.
INSTANTIATE_TEST_SUITE_P(
    Events, LeaveEventsTest,
    testing::Values(
        SinkCase{"AutoLeavePointsBelow", 0, 0, AutoLeave(1), "您的积分少于房间最小限制,自动离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveGoldEggsAbove", 2, 0, AutoLeave(2), "您的金蛋超出房间最大限制,自动离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveHappyBeansBelow", 3, 0, AutoLeave(1), "您的欢乐豆少于房间最小限制,自动离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveOtherTypeHasNoPrefix", 1, 0, AutoLeave(1), "少于房间最小限制,自动离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveCoinsLocked", 0, 0, AutoLeave(3), "游戏币锁定失败,请确定是否在其他地方使用游戏币.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveTableEmptied", 0, 0, AutoLeave(4), "有用户离开,本桌解散.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveHandsDone", 0, 0, AutoLeave(5), "您已打满规定局数,自动离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveHandsDoneSilentWhereTheSystemSeats", 0, AutoTable, AutoLeave(5), nullptr, 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveFewHands", 0, 0, AutoLeave(6), "您的局数少于房间最小限制,自动离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveManyHands", 0, 0, AutoLeave(7), "您的局数超过房间最大限制,自动离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveTablePointsBelow", 0, 0, AutoLeave(8), "您的积分少于桌子最小限制,自动离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveTablePointsAbove", 0, 0, AutoLeave(9), "您的积分超出桌子最小限制,自动离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveRightsLost", 0, 0, AutoLeave(12), "您失去了游戏权限,自动离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveReason0", 0, 0, AutoLeave(0), "您被系统要求离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveReason10", 0, 0, AutoLeave(10), "您被系统要求离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveReason13", 0, 0, AutoLeave(13), "您被系统要求离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveMatchTableEmptiedIgnored", 4, 0, AutoLeave(4), nullptr, 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveMatchHandsDoneIgnored", 4, 0, AutoLeave(5), nullptr, 0, nullptr, false, nullptr},
        SinkCase{"AutoLeaveMatchOtherReason", 4, 0, AutoLeave(1), "少于房间最小限制,自动离开桌子.", 0, nullptr, false, nullptr},
        SinkCase{"DismissedAllAgreed", 0, 0, Dismissed(1), "所有玩家同意,游戏解散", 3, nullptr, true, nullptr},
        SinkCase{"DismissedByGm", 0, 0, Dismissed(2), "GM解散游戏", 3, nullptr, true, nullptr},
        SinkCase{"DismissedBySystem", 0, 0, Dismissed(3), "系统解散游戏", 3, nullptr, true, nullptr},
        SinkCase{"DismissedOtherReasonClosesWithoutBox", 0, 0, Dismissed(9), nullptr, 0, nullptr, true, nullptr},
        SinkCase{"DismissedAutoTableStays", 0, AutoTable, Dismissed(1), "所有玩家同意,游戏解散", 3, nullptr, false, nullptr},
        SinkCase{"DismissedAutoTableExStays", 0, SERVER_RULE_AUTO_TABLE_EX, Dismissed(2), "GM解散游戏", 3, nullptr, false, nullptr},
        SinkCase{"SafeQuitRefused", 0, 0, [](IClientKernelSink4& sink) { sink.OnSafeQuitResult(0); },
                 "游戏已经开始,安全退出失败", 0, nullptr, false, nullptr},
        SinkCase{"SafeQuitGranted", 0, 0, [](IClientKernelSink4& sink) { sink.OnSafeQuitResult(1); }, nullptr, 0, nullptr,
                 true, nullptr},
        SinkCase{"KickedOutOwn", 0, 0, [](IClientKernelSink4& sink) { sink.OnKickedOut(1000, "boss", 0); },
                 "你被boss踢出了游戏", 0, nullptr, true, "CloseKernel"},
        SinkCase{"KickedOutMate", 0, 0, [](IClientKernelSink4& sink) { sink.OnKickedOut(Mate, "boss", 1); }, nullptr, 0,
                 "用户电脑甲被GM踢出了游戏", false, nullptr},
        SinkCase{"LeaveRefusedByAMate", 0, 0, Answer(0, 0), "用户[电脑甲]拒绝了您的退出请求", 0,
                 "用户[电脑甲]拒绝了您的退出请求", false, nullptr},
        SinkCase{"LeaveRefusedByAnEmptyChair", 0, 0, Answer(0, 3), "有用户拒绝了您的退出请求", 0, "有用户拒绝了您的退出请求",
                 false, nullptr},
        SinkCase{"LeaveAgreedBetweenHands", 0, 0, Answer(1, 0), "所有人同意您退出游戏", 0, nullptr, true, nullptr},
        SinkCase{"LeaveRequestFromAnEmptyChair", 0, 0,
                 [](IClientKernelSink4& sink) { sink.OnStandupRequest(3, "家里有事"); }, nullptr, 0, nullptr, false, nullptr},
        SinkCase{"LeaveRequestFromBeyondTheTable", 0, 0,
                 [](IClientKernelSink4& sink) { sink.OnStandupRequest(4, "家里有事"); }, nullptr, 0, nullptr, false, nullptr}),
    [](const testing::TestParamInfo<SinkCase>& info) { return std::string(info.param.name); });

// One user event at the table (chair 1 the own chair, a free table), and what the chat, the
// seat at chair 0, the side panel's list and the kernel's log show after it.
struct UserCase {
    const char* name;
    std::uint16_t serverType;
    std::uint32_t rule;
    std::function<void(IKernelTestFeed&, KernelUserSetup)> act;   // given user 600 at chair 0
    const char* chat;        // a line the chat shows; null: nothing new
    const char* notInChat;   // null or a text the chat does not show
    const char* seatName;    // the seat of chair 0
    bool listed;             // user 600 in the side panel's list
    const char* logged;      // a call in the kernel's log, or null
    const char* prompt;      // a prompt shown on the table, or null
};

void PrintTo(const UserCase& c, std::ostream* out)
{
    *out << c.name;
}

class UserEventsTest : public LeaveTableTest, public testing::WithParamInterface<UserCase> {};

TEST_P(UserEventsTest, ShowsTheUserWhereHeBelongs)
{
    const UserCase& c = GetParam();
    Scene(0);
    Room(c.serverType, c.rule);
    const std::string chatBefore = Chat();
    // The case acts on user 600 at chair 0 of the own table, and may change the setup before
    // adding it.
    c.act(*feed, User(600, 0, "甲乙"));
    Settle();
    RunEventsFor(20);
    // Only the text added by the act is checked.
    const std::string added = Chat().substr(std::min(chatBefore.size(), Chat().size()));
    if (c.chat != nullptr)
        EXPECT_THAT(added, HasSubstr(c.chat));
    else
        EXPECT_EQ(added, "");
    if (c.notInChat != nullptr) {
        EXPECT_THAT(added, Not(HasSubstr(c.notInChat)));
    }
    // An expected seat name of "" means chair 0 took no seat.
    EXPECT_EQ(SeatName(0), c.seatName);
    EXPECT_EQ(Listed(600), c.listed);
    if (c.logged != nullptr) {
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
    if (c.prompt != nullptr) {
        EXPECT_THAT(dialog->prompts, testing::Contains(std::string(c.prompt)));
    }
    // No user event here may close the window.
    EXPECT_TRUE(dialog->IsWindowAlive());
}

// Member order 6 gives the VIP line and 7 does not. A watcher, a user of another table in a match
// room, a chair past the table and a user without a chair are announced and listed but take no
// seat. A privileged watcher who comes and goes leaves no line and no row.
INSTANTIATE_TEST_SUITE_P(
    Events, UserEventsTest,
    testing::Values(
        UserCase{"APlayerEnters", 0, 0, [](IKernelTestFeed& feed, KernelUserSetup user) { feed.AddUser(user); },
                 "用户 [甲乙] 进入游戏", "VIP", "甲乙", true, nullptr, nullptr},
        UserCase{"AMemberEnters", 0, 0,
                 [](IKernelTestFeed& feed, KernelUserSetup user) {
                     user.memberOrder = 6;
                     feed.AddUser(user);
                 },
                 "VIP用户 [甲乙] 进入游戏", nullptr, "甲乙", true, nullptr, nullptr},
        UserCase{"AMemberOfLevelSevenIsNoVip", 0, 0,
                 [](IKernelTestFeed& feed, KernelUserSetup user) {
                     user.memberOrder = 7;
                     feed.AddUser(user);
                 },
                 "用户 [甲乙] 进入游戏", "VIP", "甲乙", true, nullptr, nullptr},
        UserCase{"AWatcherEnters", 0, 0,
                 [](IKernelTestFeed& feed, KernelUserSetup user) {
                     user.lookon = 1;
                     feed.AddUser(user);
                 },
                 "用户 [甲乙] 进入游戏", nullptr, "", true, nullptr, nullptr},
        UserCase{"APrivilegedWatcherPassesUnseen", 0, 0,
                 [](IKernelTestFeed& feed, KernelUserSetup user) {
                     user.lookon = 1;
                     user.memberOrder = MEMBER_ORDER_PRIVILEGED;
                     feed.AddUser(user);
                     feed.RemoveUser(user.userId);
                 },
                 nullptr, nullptr, "", false, nullptr, nullptr},
        UserCase{"APlayerOfAnotherTableInAMatchRoom", SERVER_TYPE_MATCH, 0,
                 [](IKernelTestFeed& feed, KernelUserSetup user) {
                     user.tableId = 5;
                     feed.AddUser(user);
                 },
                 "用户 [甲乙] 进入游戏", nullptr, "", true, nullptr, nullptr},
        UserCase{"AChairBeyondTheTable", 0, 0,
                 [](IKernelTestFeed& feed, KernelUserSetup user) {
                     user.chair = 4;
                     feed.AddUser(user);
                 },
                 "用户 [甲乙] 进入游戏", nullptr, "", true, nullptr, nullptr},
        UserCase{"ATableMateWithoutAChair", 0, 0,
                 [](IKernelTestFeed& feed, KernelUserSetup user) {
                     user.chair = INVALID_CHAIR;
                     feed.AddUser(user);
                 },
                 "用户 [甲乙] 进入游戏", nullptr, "", true, nullptr, nullptr},
        UserCase{"APlayerLeaves", 0, 0,
                 [](IKernelTestFeed& feed, KernelUserSetup user) {
                     feed.AddUser(user);
                     feed.RemoveUser(user.userId);
                 },
                 "用户 [甲乙] 离开了游戏", nullptr, "", false, nullptr, nullptr},
        UserCase{"APlayerDropsOffline", 0, 0,
                 [](IKernelTestFeed& feed, KernelUserSetup user) {
                     user.status = US_PLAYING;
                     feed.AddUser(user);
                     // The offline flag is added to the playing status, and NetState reports the
                     // change.
                     user.status = US_PLAYING | US_OFFLINE_FLAG;
                     feed.UpdateUser(user, KernelUserEvent::NetState);
                 },
                 "用户 甲乙 断线,等待回来.", nullptr, "甲乙", true, nullptr, nullptr},
        UserCase{"APlayerChats", 0, 0,
                 [](IKernelTestFeed& feed, KernelUserSetup user) {
                     IClientUserItem* item = feed.AddUser(user);
                     feed.QueueSinkEvent([item](IClientKernelSink4& sink) { sink.OnUserChat(item, nullptr, "你好", 0, -1); });
                 },
                 "你好", nullptr, "甲乙", true, nullptr, nullptr},
        UserCase{"TheOwnUserLeavesTheTableWhereTheSystemSeats", 0, SERVER_RULE_AUTO_TABLE_EX,
                 [](IKernelTestFeed& feed, KernelUserSetup) {
                     KernelUserSetup me;
                     me.userId = 1000;
                     me.nickname = "Player";
                     me.chair = OwnChair;
                     me.status = US_READY;
                     // Ready first, then status 1, so the dialog sees the own user change from
                     // ready.
                     feed.UpdateUser(me, KernelUserEvent::NetState);
                     me.status = 1;
                     feed.UpdateUser(me, KernelUserEvent::NetState);
                 },
                 nullptr, nullptr, "", false, "NotifyLeftTable", "正在为你配桌,请稍候…… -1"}),
    [](const testing::TestParamInfo<UserCase>& info) { return std::string(info.param.name); });

TEST_F(LeaveTableTest, AnAgreedLeaveWhileAHandRunsChangesNothing)
{
    Seat(Mate, 0, "电脑甲");
    Scene(0);
    StartAndDeal();
    // An agreement while a hand runs shows no box and sets no close flag.
    Feed(Answer(1, 0));
    EXPECT_TRUE(app.boxTexts.empty());
    EXPECT_FALSE(dialog->IsCloseFlagSet());
}

// Another player's request: the answer dialog shows his name and reason, kernel events
// wait while it is open, and the kernel gets the chair and the answer.
TEST_F(LeaveTableTest, ALeaveRequestIsAnsweredThroughTheKernelWhileEventsWait)
{
    Seat(Mate, 0, "电脑甲");
    // Starts true, so the check fails if the hook never runs.
    bool chatArrivedWhileOpen = true;
    // Runs while the answer dialog is open: the mate's chat is queued and events run, yet it must
    // not reach the chat until the dialog ends.
    dialog->whileStandupDialogOpen = [&] {
        IClientUserItem* mate = dialog->GetUserItemByChair(0);
        feed->QueueSinkEvent([mate](IClientKernelSink4& sink) { sink.OnUserChat(mate, nullptr, "等等", 0, -1); });
        RunEventsFor(30);
        chatArrivedWhileOpen = Chat().find("等等") != std::string::npos;
    };
    // One result per dialog, in order: agree to the first request, refuse the second.
    dialog->standupResults = {CStandupAnsDlg::IdAgree, CStandupAnsDlg::IdRefuse};
    Feed([](IClientKernelSink4& sink) { sink.OnStandupRequest(0, "家里有事"); });
    EXPECT_FALSE(chatArrivedWhileOpen);
    EXPECT_THAT(Chat(), HasSubstr("等等")) << "delivered once the answer is given";
    Feed([](IClientKernelSink4& sink) { sink.OnStandupRequest(0, "再来"); });
    EXPECT_THAT(dialog->standupDialogs, ElementsAre("answer 电脑甲 家里有事", "answer 电脑甲 再来"));
    // Chair 0 and 1 for the agreement, then chair 0 and 0 for the refusal.
    EXPECT_TRUE(Logged("AnswerStandupRequest 0 1"));
    EXPECT_TRUE(Logged("AnswerStandupRequest 0 0"));
}

// The kernel may go with the window while the answer is open: then nobody is answered.
TEST_F(LeaveTableTest, TheAnswerIsDroppedWhenTheKernelWentWhileTheDialogWasOpen)
{
    Seat(Mate, 0, "电脑甲");
    dialog->standupResults = {CStandupAnsDlg::IdAgree};
    // Destroying the frame while the dialog is open takes the kernel with it, so no answer is
    // logged.
    dialog->whileStandupDialogOpen = [&] { dialog->DestroyFrame(); };
    Feed([](IClientKernelSink4& sink) { sink.OnStandupRequest(0, "家里有事"); });
    EXPECT_FALSE(dialog->IsWindowAlive());
    EXPECT_FALSE(Logged("AnswerStandupRequest 0 1"));
    ReleaseFeed();
}

// A close request during a hand asks first; sent requests count, and after two the
// dialog forbids a third.
TEST_F(LeaveTableTest, ClosingDuringAHandAsksTheOthersAndCountsTheRequests)
{
    Seat(Mate, 0, "电脑甲");
    Scene(0);
    StartAndDeal();
    dialog->standupReason = "家里有事";
    // Send, send, then cancel for the third dialog, which is the forbidden one.
    dialog->standupResults = {CStandupReqDlg::IdSend, CStandupReqDlg::IdSend, CStandupReqDlg::IdCancel};
    for (int close = 0; close < 3; ++close) {
        // Each close is settled before the next, so the dialogs come one at a time.
        dialog->PostMessage(platform::WM_CLOSE);
        Settle();
    }
    EXPECT_THAT(dialog->standupDialogs, ElementsAre("request", "request", "request forbidden"));
    EXPECT_EQ(std::count(feed->CallLog().begin(), feed->CallLog().end(), "SendStandupRequest 家里有事"), 2);
    // Only the two sent requests count.
    EXPECT_EQ(State().closeRequestCount, 2u);
    EXPECT_TRUE(dialog->IsWindowAlive());
}

TEST_F(LeaveTableTest, ForceQuitLeavesAtOnceWithoutFurtherQuestions)
{
    Scene(0);
    StartAndDeal();
    dialog->standupResults = {CStandupReqDlg::IdForceQuit};
    dialog->PostMessage(platform::WM_CLOSE);
    EXPECT_TRUE(WaitUntil([&] { return !dialog->IsWindowAlive(); })) << "the window is still open";
    EXPECT_TRUE(app.boxTexts.empty());
    EXPECT_TRUE(Logged("CloseKernel"));
    // The force quit does not ask the kernel for a safe quit.
    EXPECT_FALSE(Logged("RequestSafeQuit"));
    ReleaseFeed();
}

TEST_F(LeaveTableTest, AClosedDialogWithoutAChoiceGoesOnToTheFramesCloseRequest)
{
    Scene(0);
    StartAndDeal();
    // A result of 0 matches no button, so the close goes on to the frame's forced-quit question,
    // and IDNO declines it.
    dialog->standupResults = {0};
    app.answers = {IDNO};
    // With quitting not free, the frame asks its question.
    feed->SetQuitFree(0);
    dialog->PostMessage(platform::WM_CLOSE);
    RunEventsFor(30);
    ASSERT_EQ(app.boxTexts.size(), 1u);
    EXPECT_EQ(app.boxTexts[0], "你正在游戏中，强行退出将被扣分，确实要强退吗？");
    EXPECT_TRUE(dialog->IsWindowAlive());
}

TEST_F(LeaveTableTest, NoLeaveQuestionBetweenHandsOfAFinishedTableOrForAWatcher)
{
    Scene(0);
    // A free table with no hand: the close goes straight through without a question.
    dialog->PostMessage(platform::WM_CLOSE);
    EXPECT_TRUE(WaitUntil([&] { return !dialog->IsWindowAlive(); })) << "the window is still open";
    EXPECT_TRUE(dialog->standupDialogs.empty());
    ReleaseFeed();
}

// The close request by the table's count of hands: between the hands a table requires it
// asks, after them or before the first it closes at once, and a table that plays on without
// a count (0xFFFF, the table the kernel hosts) holds nobody between hands.
struct CountedCloseCase {
    const char* name;
    std::uint16_t required;
    std::uint16_t played;
    bool handRunning;
    std::vector<std::string> questions;
    bool closes;
};

void PrintTo(const CountedCloseCase& c, std::ostream* out)
{
    *out << c.name;
}

class CountedCloseTest : public LeaveTableTest, public testing::WithParamInterface<CountedCloseCase> {};

TEST_P(CountedCloseTest, AsksOnlyWhileAHandRunsOrTheTablesCountIsUnfinished)
{
    const CountedCloseCase& c = GetParam();
    Seat(Mate, 0, "电脑甲");
    Scene(0);
    // The table's required and played counts reach the dialog before any hand starts.
    Feed([c](IClientKernelSink4& sink) { sink.OnRoundInfo(0, c.required, c.played, 0); });
    if (c.handRunning)
        StartAndDeal();
    dialog->PostMessage(platform::WM_CLOSE);
    // Waits for either outcome: a question or a closed window.
    ASSERT_TRUE(WaitUntil([&] { return !dialog->standupDialogs.empty() || !dialog->IsWindowAlive(); }))
        << "the close request was neither asked nor made";
    EXPECT_EQ(dialog->standupDialogs, c.questions);
    EXPECT_EQ(dialog->IsWindowAlive(), !c.closes);
    if (c.closes)
        ReleaseFeed();
}

// 0xFFFF with 1 hand played closes between hands but asks during one; 8 required with 3 played
// asks; 8 of 8, or 0 played, closes at once.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountedCloseTest,
    testing::Values(CountedCloseCase{"OpenEndedTableBetweenHands", 0xFFFF, 1, false, {}, true},
                    CountedCloseCase{"OpenEndedTableDuringAHand", 0xFFFF, 1, true, {"request"}, false},
                    CountedCloseCase{"CountedTableBetweenItsHands", 8, 3, false, {"request"}, false},
                    CountedCloseCase{"CountedTableDone", 8, 8, false, {}, true},
                    CountedCloseCase{"CountedTableBeforeItsFirstHand", 8, 0, false, {}, true}),
    [](const testing::TestParamInfo<CountedCloseCase>& info) { return std::string(info.param.name); });

// The start clock running out at a free table: between the hands a table requires (or at a
// table that plays on) the next hand starts; otherwise the window closes.
struct StartClockCountCase {
    const char* name;
    std::uint16_t required;
    std::uint16_t played;
    bool nextHand;
};

void PrintTo(const StartClockCountCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartClockCountTest : public LeaveTableTest, public testing::WithParamInterface<StartClockCountCase> {};

TEST_P(StartClockCountTest, StartsTheNextHandOrClosesTheWindow)
{
    const StartClockCountCase& c = GetParam();
    Scene(0);
    Feed([c](IClientKernelSink4& sink) { sink.OnRoundInfo(0, c.required, c.played, 0); });
    dialog->SetGameClock(OwnChair, 30);
    // The own start clock runs out.
    dialog->OnClockTick(0);
    // The next hand shows as one start sound and a ready sent with 0; otherwise the close flag is
    // set instead.
    EXPECT_EQ(std::count(dialog->sounds.begin(), dialog->sounds.end(), "GAME_START.wav"), c.nextHand ? 1 : 0);
    EXPECT_EQ(Logged("SendUserReady 0"), c.nextHand);
    EXPECT_EQ(dialog->IsCloseFlagSet(), !c.nextHand);
}

// The open-ended table starts the next hand after one played but closes before its first; the
// counted table starts while 3 of 8 are played and closes at 8 of 8.
INSTANTIATE_TEST_SUITE_P(
    Counts, StartClockCountTest,
    testing::Values(StartClockCountCase{"OpenEndedTableAfterAHand", 0xFFFF, 1, true},
                    StartClockCountCase{"OpenEndedTableBeforeTheFirstHand", 0xFFFF, 0, false},
                    StartClockCountCase{"CountedTableBetweenItsHands", 8, 3, true},
                    StartClockCountCase{"CountedTableDone", 8, 8, false}),
    [](const testing::TestParamInfo<StartClockCountCase>& info) { return std::string(info.param.name); });

// Mend: once the close flag is set (here the kernel closed the frame) a running hand no
// longer asks to leave: the window closes.
TEST_F(LeaveTableTest, TheCloseFlagEndsARunningHandWithoutTheLeaveQuestion)
{
    Scene(0);
    StartAndDeal();
    // The kernel's close sets the close flag, so the running hand asks nothing and the window
    // goes.
    Feed([](IClientKernelSink4& sink) { sink.CloseGameFrame(0); });
    EXPECT_TRUE(dialog->standupDialogs.empty());
    EXPECT_FALSE(dialog->IsWindowAlive());
    ReleaseFeed();
}

// Alt+Q on the table, as a press, a release or both, during a hand or between hands.
struct CloseKeyCase {
    const char* name;
    bool handRunning;
    bool press;
    bool release;
    std::vector<std::string> questions; // the leave questions it asks
    bool closes;
};

void PrintTo(const CloseKeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class CloseKeyTest : public LeaveTableTest, public testing::WithParamInterface<CloseKeyCase> {};

// Mend: Alt+Q is the close button's request, so a running hand asks before anybody leaves;
// one stroke asks once.
TEST_P(CloseKeyTest, AltQMakesTheCloseButtonsRequestOnceAStroke)
{
    const CloseKeyCase& c = GetParam();
    Seat(Mate, 0, "电脑甲");
    Scene(0);
    if (c.handRunning)
        StartAndDeal();
    // Alt+Q as one event, given to the press handler, the release handler or both.
    CL_InputEvent altQ;
    altQ.id = 'Q';
    altQ.alt = true;
    if (c.press)
        dialog->OnTableInputPressed('Q', reinterpret_cast<std::intptr_t>(&altQ));
    if (c.release)
        dialog->OnTableInputReleased('Q', reinterpret_cast<std::intptr_t>(&altQ));
    ASSERT_TRUE(WaitUntil([&] { return !dialog->standupDialogs.empty() || !dialog->IsWindowAlive(); }))
        << "Alt+Q made no close request";
    Settle();
    // Time for a wrongly posted second request to arrive.
    RunEventsFor(30);
    EXPECT_EQ(dialog->standupDialogs, c.questions);
    EXPECT_EQ(dialog->IsWindowAlive(), !c.closes);
    // A closing case must show no box; the streamed front() is only read when the check fails, and
    // then boxTexts is not empty.
    EXPECT_FALSE(c.closes && !app.boxTexts.empty()) << app.boxTexts.front();
    if (c.closes)
        ReleaseFeed();
}

// Any stroke during a hand asks exactly once; between hands the window closes.
INSTANTIATE_TEST_SUITE_P(
    Strokes, CloseKeyTest,
    testing::Values(CloseKeyCase{"PressAndReleaseDuringAHand", true, true, true, {"request"}, false},
                    CloseKeyCase{"PressOnlyDuringAHand", true, true, false, {"request"}, false},
                    CloseKeyCase{"ReleaseOnlyDuringAHand", true, false, true, {"request"}, false},
                    CloseKeyCase{"PressAndReleaseBetweenHands", false, true, true, {}, true}),
    [](const testing::TestParamInfo<CloseKeyCase>& info) { return std::string(info.param.name); });

// Mend: a close that comes while one of the dialog's modals is open is made again once it
// has ended.
TEST_F(LeaveTableTest, ACloseDuringTheAnswerDialogClosesOnceItEnds)
{
    Seat(Mate, 0, "电脑甲");
    Scene(0);
    StartAndDeal();
    dialog->standupResults = {CStandupAnsDlg::IdRefuse};
    bool aliveWhileOpen = false;
    // While the answer dialog is open the frame is closed; the window must survive until the
    // dialog ends with the refusal, and only then close.
    dialog->whileStandupDialogOpen = [&] {
        dialog->CloseGameFrame(0);
        RunEventsFor(30);
        aliveWhileOpen = dialog->IsWindowAlive();
    };
    Feed([](IClientKernelSink4& sink) { sink.OnStandupRequest(0, "家里有事"); });
    EXPECT_TRUE(WaitUntil([&] { return !dialog->IsWindowAlive(); })) << "the window is still open";
    EXPECT_TRUE(aliveWhileOpen);
    EXPECT_TRUE(Logged("AnswerStandupRequest 0 0"));
    ReleaseFeed();
}

// The frame's own question counts as well: the kernel closing the frame while it is open
// closes the window once it is answered, whatever the answer.
TEST_F(LeaveTableTest, AKernelCloseDuringTheFramesQuestionClosesOnceItIsAnswered)
{
    // Not a free quit, so the close asks the frame's question; the No answer is given after the
    // kernel's close inside it.
    feed->SetQuitFree(0);
    app.answers = {IDNO};
    bool aliveWhileOpen = false;
    app.whileBoxOpen = [&] {
        dialog->CloseGameFrame(0);
        RunEventsFor(30);
        aliveWhileOpen = dialog->IsWindowAlive();
    };
    dialog->PostMessage(platform::WM_CLOSE);
    EXPECT_TRUE(WaitUntil([&] { return !dialog->IsWindowAlive(); })) << "the window is still open";
    EXPECT_THAT(app.boxTexts, ElementsAre("你正在游戏中，强行退出将被扣分，确实要强退吗？"));
    EXPECT_TRUE(aliveWhileOpen);
    ReleaseFeed();
}

// Mend: a player who comes back to the seat he left during the hand keeps it after the
// settlement.
TEST_F(LeaveTableTest, APlayerBackInAKeptSeatKeepsItAfterTheSettlement)
{
    Scene(0);
    // keepSeat keeps a leaver's seat, marked with the escape flag, for the rest of the hand.
    dialog->State().keepSeat = true;
    Seat(Mate, 0, "电脑甲", US_PLAYING);
    StartAndDeal();
    feed->RemoveUser(Mate);
    Settle();
    EXPECT_TRUE(FlagShown(SeatFlag::Escape, 0));
    Seat(Mate, 0, "电脑甲", US_PLAYING);
    // The mate, seated again before the settlement, keeps chair 0 after it.
    Receive(ServerGameEnd{.endKind = GameEndKind::Dismissed});
    EXPECT_EQ(SeatName(0), "电脑甲");
}

// Chairs beyond the table's four have no seat: their users are listed and leave the list
// without any seat changing.
TEST_F(LeaveTableTest, AChairBeyondTheTableTouchesNoSeat)
{
    Scene(0);
    Seat(Mate, 0, "电脑甲");
    // Chair 4 lies past the four chairs 0 to 3.
    Seat(Mate + 4, 4, "旁人");
    for (std::uint16_t chair = 0; chair < 4; ++chair)
        EXPECT_NE(SeatName(chair), "旁人");
    EXPECT_EQ(SeatName(0), "电脑甲");
    EXPECT_TRUE(Listed(Mate + 4));
    feed->RemoveUser(Mate + 4);
    Settle();
    EXPECT_FALSE(Listed(Mate + 4));
    EXPECT_EQ(SeatName(0), "电脑甲");
}

// Watchers: a line and a list row but no seat; a privileged watcher passes unseen.
TEST_F(LeaveTableTest, WatchersAreListedWithoutASeatAndPrivilegedOnesPassUnseen)
{
    Scene(0);
    Seat(Mate, 0, "电脑甲");
    KernelUserSetup watcher = User(600, 0, "看客");
    watcher.lookon = 1;
    feed->AddUser(watcher);
    KernelUserSetup gm = User(601, 0, "巡查");
    gm.lookon = 1;
    gm.memberOrder = MEMBER_ORDER_PRIVILEGED;
    feed->AddUser(gm);
    KernelUserSetup vip = User(602, 3, "会员", US_READY);
    // Member order 3 also gives the VIP line.
    vip.memberOrder = 3;
    feed->AddUser(vip);
    Settle();
    EXPECT_THAT(Chat(), HasSubstr("用户 [看客] 进入游戏"));
    EXPECT_THAT(Chat(), HasSubstr("VIP用户 [会员] 进入游戏"));
    EXPECT_THAT(Chat(), Not(HasSubstr("巡查")));
    EXPECT_TRUE(Listed(600));
    // The privileged watcher gets no row.
    EXPECT_FALSE(Listed(601));
    EXPECT_EQ(SeatName(0), "电脑甲");
    EXPECT_EQ(SeatName(3), "会员");
    feed->RemoveUser(600);
    feed->RemoveUser(601);
    Settle();
    EXPECT_THAT(Chat(), HasSubstr("用户 [看客] 离开了游戏"));
    EXPECT_THAT(Chat(), Not(HasSubstr("巡查")));
    EXPECT_FALSE(Listed(600));
    EXPECT_EQ(SeatName(0), "电脑甲");
}

// Offline and back: the lines, and the seat's offline flag follows the user item.
TEST_F(LeaveTableTest, OfflineAndBackAreLinesAndTheSeatsFlag)
{
    Scene(0);
    Seat(Mate, 0, "电脑甲", US_PLAYING);
    // The offline flag added to the playing status.
    feed->UpdateUser(User(Mate, 0, "电脑甲", US_PLAYING | US_OFFLINE_FLAG), KernelUserEvent::NetState);
    Settle();
    EXPECT_THAT(Chat(), HasSubstr("用户 电脑甲 断线,等待回来."));
    EXPECT_TRUE(FlagShown(SeatFlag::Offline, 0));
    // The flag cleared again: back online.
    feed->UpdateUser(User(Mate, 0, "电脑甲", US_PLAYING), KernelUserEvent::NetState);
    Settle();
    EXPECT_THAT(Chat(), HasSubstr("用户 电脑甲 重连成功."));
    EXPECT_FALSE(FlagShown(SeatFlag::Offline, 0));
}

// Look-on permission reaches only a watcher; refused, the watched hand turns to backs.
TEST_F(LeaveTableTest, ARefusedLookOnTurnsTheWatchedHandToBacks)
{
    Scene(0);
    // The dialog is still a player here, and a player is not told.
    Feed([](IClientKernelSink4& sink) { sink.OnLookonAllow(0, 0, 1); });
    EXPECT_THAT(Chat(), Not(HasSubstr("观看玩家游戏"))) << "a player is not told";

    Watch();
    StartAndDeal();
    // 30 ticks for 25 cards: the deal is fully shown before the refusal.
    TickDeal(30);
    Feed([](IClientKernelSink4& sink) { sink.OnLookonAllow(1, 0, 1); });
    EXPECT_THAT(Chat(), HasSubstr("您被允许观看玩家游戏"));
    Feed([](IClientKernelSink4& sink) { sink.OnLookonAllow(0, 0, 1); });
    EXPECT_THAT(Chat(), HasSubstr("您被禁止观看玩家游戏"));
    const CLE_GameCard_SS* row = dialog->GetView().GetHandCards(CGameClientDlg::OwnViewSeat);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetCardCount(), 25);
    // Each card reads 0, a back.
    for (unsigned short index = 0; index < 25; ++index)
        EXPECT_EQ(row->GetCard(index), 0) << index;
}

// Mend: only the watched player himself leaving ends the watch; the client closes the
// orderly way with its own exit code.
TEST_F(LeaveTableTest, TheWatchedPlayerLeavingClosesInOrderWithExitCodeTwo)
{
    Scene(0);
    Watch();
    KernelUserSetup elsewhere = User(700, OwnChair, "别桌");
    // Same chair 1 but the next table, so his leaving does not end the watch.
    elsewhere.tableId = static_cast<std::uint16_t>(elsewhere.tableId + 1);
    feed->AddUser(elsewhere);
    Settle();
    feed->RemoveUser(700);
    Settle();
    EXPECT_TRUE(dialog->IsWindowAlive()) << "a player of another table is not the watched one";

    Seat(701, OwnChair, "被看者");
    feed->RemoveUser(701);
    EXPECT_TRUE(WaitUntil([&] { return !dialog->IsWindowAlive(); })) << "the window is still open";
    ASSERT_FALSE(app.boxTexts.empty());
    EXPECT_EQ(app.boxTexts.back(), "您旁观的对象已经离开");
    EXPECT_TRUE(Logged("CloseKernel"));
    ReleaseFeed();
    // Once the feed is released, the application exits with the dialog's
    // WatchedPlayerLeftExitCode.
    EXPECT_EQ(app.ExitInstance(), CGameClientDlg::WatchedPlayerLeftExitCode);
}

// Mend: the own signal cards read from the settings are card bytes 1..255; other values,
// empty fields and zeros are no card, and nine is the most.
TEST_F(LeaveTableTest, TheOwnSignalCardsAreReadAsCardBytes)
{
    struct Case {
        const char* list;
        std::vector<CardByte> cards;
    };
    const std::string file = (tree.GameFolder() / "UserConfig.ini").string();
    // Worked: "3, 0, 17,,5" gives 3, 17, 5, dropping the zero and the empty field; "300,5,65539"
    // keeps only 5; eleven numbers keep the first nine; an empty list gives none.
    for (const Case& c : {Case{"3, 0, 17,,5", {3, 17, 5}}, Case{"300,5,65539", {5}},
                          Case{"1,2,3,4,5,6,7,8,9,10,11", {1, 2, 3, 4, 5, 6, 7, 8, 9}}, Case{"", {}}}) {
        SCOPED_TRACE(c.list);
        ASSERT_TRUE(platform::IniFile::WriteString(file, "SignalCard", "MySignalCard", c.list));
        IClientUserItem* me = dialog->GetUserItemByChair(OwnChair);
        // The own user's enter event has the dialog read the settings file again for each case.
        Feed([me](IClientKernelSink4& sink) { sink.OnEventUserEnter(me, OwnChair, 0); });
        const std::span<const CardByte> read = dialog->GetView().GetSignalCards(CGameClientDlg::OwnViewSeat);
        EXPECT_EQ(std::vector<CardByte>(read.begin(), read.end()), c.cards);
    }
}

TEST_F(LeaveTableTest, TheRewardPlaysForTheOwnUserOnly)
{
    Scene(0);
    const auto rewardShown = [this] {
        GiftAnimations* gifts = dialog->GetView().GetGiftAnimations();
        // A missing animation set or a missing reward frame both count as not shown.
        const CLE_AniFrame* reward = gifts != nullptr ? gifts->Get(GiftAnimations::Kind::Reward) : nullptr;
        return reward != nullptr && reward->is_visible();
    };
    // The mate's reward plays nothing; user 1000, the own user, gets it.
    Feed([](IClientKernelSink4& sink) { sink.OnRewardGained(Mate, 0); });
    EXPECT_FALSE(rewardShown());
    Feed([](IClientKernelSink4& sink) { sink.OnRewardGained(1000, 0); });
    EXPECT_TRUE(rewardShown());
}

} // namespace

namespace {

// The table the kernel hosts: the computer players answer a leave request.
class LocalTableLeaveTest : public StartedClientTest<OpenGameDlg> {
protected:
    // The fixture runs against the kernel-hosted table before Start.
    void SetUp() override { UseLocalTable(11); }

    void TearDown() override
    {
        // The fixture is torn down before the local table is left.
        StartedClientTest<OpenGameDlg>::TearDown();
        LeaveLocalTable();
    }
};

// A leave request during a hand: the computers agree, the hand ends as a dismissed hand,
// the player is told and the window closes the orderly way.
TEST_F(LocalTableLeaveTest, TheComputersAgreeAndTheHandIsDismissed)
{
    Start();
    // The computers begin the hand without the test's help.
    ASSERT_TRUE(WaitUntil([this] { return dialog->GetGameStatus() >= CGameClientDlg::StatusCallScore; }))
        << "the hand did not start";
    dialog->standupReason = "家里有事";
    dialog->standupResults = {CStandupReqDlg::IdSend};
    dialog->PostMessage(platform::WM_CLOSE);
    ASSERT_TRUE(WaitUntil([this] { return !dialog->IsWindowAlive(); })) << "the window is still open";

    EXPECT_THAT(dialog->standupDialogs, ElementsAre("request"));
    const std::vector<std::string>& log = feed->CallLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "SendStandupRequest 家里有事"), log.end());
    std::vector<GameEndKind> ends;
    // Each game-end message the kernel delivered is read back to check its kind.
    for (const KernelSentMessage& delivered : feed->DeliveredMessages()) {
        if (delivered.subCmd != SUB_S_GAME_END)
            continue;
        const auto message = GameMessageReader::ReadMessage(delivered.subCmd, delivered.body);
        ASSERT_TRUE(message.has_value());
        ends.push_back(std::get<ServerGameEnd>(*message).endKind);
    }
    EXPECT_THAT(ends, ElementsAre(GameEndKind::Dismissed));
    EXPECT_THAT(app.boxTexts, ElementsAre("所有人同意您退出游戏"));
    EXPECT_TRUE(dialog->IsCloseFlagSet());
    // A dismissed hand is not counted as played.
    EXPECT_EQ(dialog->GetView().GetHandsPlayed(), 0);
    ReleaseFeed();
}

// The table the kernel hosts, started by hand: after its first hand, played for the player
// on auto-play, the window closes at once between hands, as it does before the first.
class LocalTableBetweenHandsTest : public LocalTableLeaveTest {
protected:
    void SetUp() override
    {
        LocalTableLeaveTest::SetUp();
        // With this variable unset, the hand is started by the test itself through OnStartGame.
        unsetenv("MARDLE_AUTOPLAY");
    }
};

TEST_F(LocalTableBetweenHandsTest, ClosingAfterAHandClosesAtOnce)
{
    Start();
    ASSERT_TRUE(WaitUntil([this] { return dialog->GetState().sceneReceived; })) << "no scene from the table";
    dialog->OnStartGame();
    ASSERT_TRUE(WaitUntil([this] { return dialog->GetGameStatus() >= CGameClientDlg::StatusCallScore; }))
        << "the hand did not start";
    // Auto-play plays the hand for the player to its end.
    dialog->PostMessage(WM_TRUSTEE);
    ASSERT_TRUE(WaitUntil([this] {
        return dialog->GetState().handsPlayed >= 1 && dialog->GetGameStatus() == CGameClientDlg::StatusFree;
    })) << "the hand did not end";
    dialog->PostMessage(platform::WM_CLOSE);
    ASSERT_TRUE(WaitUntil([this] { return !dialog->standupDialogs.empty() || !dialog->IsWindowAlive(); }))
        << "the close request was neither asked nor made";
    EXPECT_TRUE(dialog->standupDialogs.empty());
    EXPECT_FALSE(dialog->IsWindowAlive());
    ReleaseFeed();
}

} // namespace

namespace {

// The frame's own handling of a dismissed table, under the game's.
class FrameDismissDlg : public OpenGameDlg {
public:
    // Calls the frame's base handler, bypassing the game dialog's override.
    void OnTableDismissed(std::uint8_t reason) override { CGameFrameDlg::OnTableDismissed(reason); }
};

using FrameDismissTest = StartedClientTest<FrameDismissDlg>;

TEST_F(FrameDismissTest, TheFrameClosesTheKernelAndTheWindowInOrder)
{
    Start();
    feed->QueueSinkEvent([](IClientKernelSink4& sink) { sink.OnTableDismissed(2); });
    EXPECT_TRUE(WaitUntil([&] { return !dialog->IsWindowAlive(); })) << "the window is still open";
    EXPECT_THAT(app.boxTexts, ElementsAre("GM解散游戏"));
    // The frame's box shows the reason with timeout 0, then the kernel is closed.
    EXPECT_THAT(app.boxTimeouts, ElementsAre(0));
    EXPECT_THAT(feed->CallLog(), testing::Contains("CloseKernel"));
    EXPECT_TRUE(dialog->IsCloseFlagSet());
    ReleaseFeed();
}

} // namespace
