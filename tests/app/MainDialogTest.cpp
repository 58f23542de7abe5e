/*
 * Drives the client's main dialog through a started-client fixture and checks it from outside.
 * Each fixture test calls Start, optionally with command-line arguments, then feeds the dialog
 * through the kernel test feed: queued socket messages, sink events, user setups and quit answers.
 * It reads back the lines RecordingDlg records in dialog->calls and the message-box texts and
 * answers kept by app. Tests whose close should actually take the window call ReleaseFeed first.
 * The plain tests check CClientKernelSink's interfaces and forwarding, and run InitInstance on
 * staged trees with damaged files.
 */
#include "tests/app/ClientTestSupport.h"

#include "app/CClientKernelSink.h"
#include "app/CGameFrameView.h"
#include "app/CGlobalOption.h"
#include "cl/CL_DisplayWindow.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_GraphicContext.h"
#include "interfaces/IKernelTestFeed.h"
#include "platform/WindowMessageCodes.h"
#include "tests/support/StagedTree.h"
#include "view/GameDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <algorithm>
#include <fstream>

namespace {

using testing::ElementsAre;

// These texts are compared whole against app.boxTexts. MatchQuestion belongs to the /ServerType:4
// starts below, PointsQuestion to /ServerType:0 and GoldEggQuestion to /ServerType:2.
constexpr const char* MatchQuestion = "你正在比赛中，强行退出可能会导致退赛，确实要强退吗？";
constexpr const char* PointsQuestion = "你正在游戏中，强行退出将被扣分，确实要强退吗？";
constexpr const char* GoldEggQuestion = "你正在游戏中，强行退出将被扣金蛋，确实要强退吗？";

// dialog, feed, app, tree, Start, Settle, RunEventsFor and ReleaseFeed all come from the
// StartedClientTest base, with RecordingDlg as the dialog type.
class MainDialogTest : public StartedClientTest<RecordingDlg> {
protected:
    void RequestClose()
    {
        // The close is posted rather than called, so it takes the same message-port path as a
        // user's close. Running events afterwards lets that close, and any question it raises,
        // finish before the test looks.
        dialog->PostMessage(platform::WM_CLOSE);
        RunEventsFor(20);
    }

    bool Logged(const std::string& line) const
    {
        // Matches a whole line of the feed's call log, not a substring of one.
        const auto& log = feed->CallLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

TEST_F(MainDialogTest, TheViewTakesItsFilesFromTheFolderTheProgramStartedIn)
{
    Start();
    // Both directories end with a slash, and the images one lies directly under the game folder.
    EXPECT_EQ(GetGameDirectory(), tree.GameFolder().string() + "/");
    EXPECT_EQ(GetGameImagesDirectory(), tree.GameFolder().string() + "/Images/");
}

// A client killed while it rewrote the replay, a history or the user options left its
// temporary file; the next start removes those, and only those.
TEST_F(MainDialogTest, TheStartRemovesTheTemporaryFilesOfKilledRewrites)
{
    const std::filesystem::path game = tree.GameFolder();
    std::filesystem::create_directories(game / "UserData");
    // Each leftover is a dot, the rewritten file's name, a dot and a six-character suffix, in that
    // file's own folder. Every kept file breaks exactly one part of the pattern: Config.ini is not
    // rewritten, "a1B2c" has five characters, "abc" is not a numeric user id, and DefaultSave sits
    // in UserData or Images instead of the game folder.
    const std::vector<std::filesystem::path> leftovers = {game / ".DefaultSave.mdsv.a1B2c3",
                                                          game / ".UserConfig.ini.Q9w8E7",
                                                          game / "UserData" / ".HSD_424242.DATA.zZ0yY1"};
    const std::vector<std::filesystem::path> others = {
        game / ".Config.ini.a1B2c3", game / ".DefaultSave.mdsv.a1B2c", game / "UserData" / ".HSD_abc.DATA.a1B2c3",
        game / "UserData" / ".DefaultSave.mdsv.a1B2c3", game / "Images" / ".DefaultSave.mdsv.a1B2c3"};
    for (const auto& file : leftovers)
        std::ofstream(file) << "partial";
    for (const auto& file : others)
        std::ofstream(file) << "keep";

    // The files are written before Start because the removal happens during start-up.
    Start();
    for (const auto& file : leftovers)
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    for (const auto& file : others)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST_F(MainDialogTest, StartupLinksTheKernelAndStartsTheFrameTimer)
{
    Start({"/UserID:5", "/ChairID:1"});
    EXPECT_TRUE(dialog->IsWindowAlive());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->GetMessagePort().IsTimerRunning(CGameFrameDlg::FrameTimerId));
    EXPECT_TRUE(feed->IsStarted());
    // Order matters here: the room's attribute arrives before the local user's enter, which
    // carries UserID 5 and ChairID 1 from the arguments.
    EXPECT_THAT(dialog->calls, ElementsAre("Room", "Enter 5 1"));
    // Four chairs is what the feed reports by default; ViewSeatsFollowTheLocalChair relies on the
    // same count.
    EXPECT_EQ(dialog->GetServerAttribute().wChairCount, 4);
    EXPECT_EQ(app.GetGameView(), dialog->GetGameView());
    EXPECT_TRUE(app.boxTexts.empty());
}

// Where no widget lies, the back buffer shows the view's own painting of the table.
TEST_F(MainDialogTest, TheFrameTimerPaintsTheTableView)
{
    Start();
    RunEventsFor(60);
    CGameFrameView* view = app.GetGameView();
    const QImage& buffer = view->GetDisplayWindow()->get_back_buffer();
    // The reference image has the back buffer's size and format and starts black, so only the
    // view's own painting can make the two differ.
    QImage expected(buffer.size(), buffer.format());
    expected.fill(Qt::black);
    {
        CL_GraphicContext gc(&expected);
        view->Render(gc, CL_Rect(0, 0, expected.width(), expected.height()));
        // Painting is ended before any pixel is read, so the reference is complete.
        gc.end_painting();
    }
    int compared = 0;
    // Samples a grid from (5,5) in steps of 41 across and 37 down. It skips points where a child
    // widget lies, because there the buffer shows the widget rather than the table.
    for (int y = 5; y < buffer.height(); y += 37) {
        for (int x = 5; x < buffer.width(); x += 41) {
            if (view->GetRootComponent()->get_component_at(CL_Point(x, y)) != view->GetRootComponent())
                continue;
            ASSERT_EQ(QColor(buffer.pixel(x, y)), QColor(expected.pixel(x, y))) << x << "," << y;
            ++compared;
        }
    }
    // Requiring over 100 compared points keeps the test from passing when widgets cover almost
    // every sample.
    EXPECT_GT(compared, 100);
}

TEST_F(MainDialogTest, KernelMessagesAreRoutedByMainCommand)
{
    Start();
    // Clears the "Room" and "Enter" lines left by the start, so only routed messages remain.
    dialog->calls.clear();
    feed->QueueSocketMessage(100, 7, "abc", 3);
    // Each message is settled before its answer is read, because LastSocketAnswer reflects only
    // the latest delivered message.
    Settle();
    EXPECT_EQ(feed->LastSocketAnswer(), 1);
    feed->QueueSocketMessage(101, 2003, nullptr, 0);
    Settle();
    EXPECT_EQ(feed->LastSocketAnswer(), 1);
    feed->QueueSocketMessage(102, 1, "x", 1);
    Settle();
    // Main command 100 goes to the game as "Game sub size", 101 goes to the frame, and 102 is
    // refused with 0 and recorded nowhere.
    EXPECT_EQ(feed->LastSocketAnswer(), 0);
    EXPECT_THAT(dialog->calls, ElementsAre("Game 7 3", "Frame 2003 0"));
}

TEST_F(MainDialogTest, SendDataGoesToTheKernelAsGameMessage)
{
    Start();
    const std::uint8_t body[] = {1, 2, 3, 4};
    EXPECT_TRUE(dialog->SendData(5, body, sizeof body));
    EXPECT_TRUE(dialog->SendCommand(6));
    ASSERT_EQ(feed->SentMessages().size(), 2u);
    // SendData and SendCommand both use main command 100, with their first argument as the sub
    // command.
    EXPECT_EQ(feed->SentMessages()[0].mainCmd, 100);
    EXPECT_EQ(feed->SentMessages()[0].subCmd, 5);
    EXPECT_THAT(feed->SentMessages()[0].body, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(feed->SentMessages()[1].mainCmd, 100);
    EXPECT_EQ(feed->SentMessages()[1].subCmd, 6);
}

TEST_F(MainDialogTest, ViewSeatsFollowTheLocalChair)
{
    Start({"/ChairID:1"});
    // The expected seats fit (chair + 4 − local chair + offset) mod 4. Chair 3 gives (3 + 4 − 1 +
    // 2) mod 4 = 0, and 0xFFFF stays 0xFFFF.
    ASSERT_EQ(dialog->GetViewChairOffset(), 2);
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {{1, 2}, {0, 1}, {2, 3}, {3, 0}, {0xFFFF, 0xFFFF}};
    for (const auto& [chair, seat] : cases)
        EXPECT_EQ(dialog->SwitchViewChairID(chair), seat) << chair;

    ServerAttribute noChairs = dialog->GetServerAttribute();
    noChairs.wChairCount = 0;
    feed->SetServerAttribute(noChairs);
    // Settle delivers the changed attribute. With zero chairs, any chair maps to 0xFFFF.
    Settle();
    EXPECT_EQ(dialog->SwitchViewChairID(1), 0xFFFF);
}

TEST_F(MainDialogTest, NestedPausesNeedAsManyResumesOrAForcedOne)
{
    Start();
    IClientKernel* kernel = nullptr;
    // The kernel is fetched from the dialog so that delivery can be read at the kernel itself, not
    // just through the dialog's counter.
    dialog->QueryKernelInterface(IID_IClientKernel, reinterpret_cast<void**>(&kernel));
    ASSERT_NE(kernel, nullptr);
    dialog->PauseGameMessages();
    dialog->PauseGameMessages();
    dialog->ResumeGameMessages(false);
    // Two pauses and one normal resume leave the count at 1, and delivery stays off.
    EXPECT_EQ(kernel->IsMessageDelivery(), 0);
    EXPECT_EQ(dialog->GetPauseCount(), 1);
    // A forced resume drops the count to 0 at once, whatever its depth.
    dialog->ResumeGameMessages(true);
    EXPECT_EQ(kernel->IsMessageDelivery(), 1);
    EXPECT_EQ(dialog->GetPauseCount(), 0);
    dialog->PauseGameMessages();
    dialog->ResumeGameMessages(false);
    EXPECT_EQ(kernel->IsMessageDelivery(), 1);
    // Balances the reference the query handed out.
    kernel->Release();
}

TEST_F(MainDialogTest, PropActionOpensTheShop)
{
    Start();
    void* out = nullptr;
    EXPECT_EQ(dialog->QueryInterface(IID_IPropActionSink, &out), S_OK);
    // The returned pointer is the dialog seen as IPropActionSink. A refused interface returns
    // E_NOINTERFACE and sets the out pointer to null.
    EXPECT_EQ(out, static_cast<IPropActionSink*>(dialog));
    EXPECT_EQ(dialog->QueryInterface(IID_IClientKernel, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // The frame's own answer; the game's dialog opens the buy dialog instead.
    dialog->CGameFrameDlg::OnPropAction(1001);
    EXPECT_TRUE(Logged("OpenShop"));
}

TEST_F(MainDialogTest, EscapeAndEnterDoNothing)
{
    Start();
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers each key synchronously to the dialog. After all three, the window
        // must still be alive and visible with no box opened.
        QCoreApplication::sendEvent(dialog, &press);
    }
    RunEventsFor(10);
    EXPECT_TRUE(dialog->IsWindowAlive());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(app.boxTexts.empty());
}

TEST_F(MainDialogTest, SignedUpMatchPlayerIsAskedAndNoKeepsTheWindow)
{
    Start({"/ServerType:4"});
    KernelUserSetup me;
    me.userId = 1000;
    me.chair = 0;
    // Flag 0x01 without 0x02 counts as still in the match, so the close asks.
    me.matchStatusFlags = 0x01;
    feed->SetLocalUser(me);
    app.answers = {IDNO};
    RequestClose();
    EXPECT_THAT(app.boxTexts, ElementsAre(MatchQuestion));
    // Masking with MB_TYPEMASK compares only the button set, so an added icon flag would not fail
    // the test.
    EXPECT_EQ(app.boxStyles[0] & MB_TYPEMASK, MB_YESNO);
    EXPECT_TRUE(dialog->IsWindowAlive());

    // Before the second close, ReleaseFeed lets the close actually take the window.
    ReleaseFeed();
    app.answers = {IDYES};
    RequestClose();
    EXPECT_FALSE(dialog->IsWindowAlive());
    // A Yes ends everything: the quit is flagged, the kernel is unloaded, the frame timer stops
    // and PumpMessage reports the loop is over.
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_FALSE(dialog->IsKernelLoaded());
    EXPECT_FALSE(dialog->GetMessagePort().IsTimerRunning(CGameFrameDlg::FrameTimerId));
    EXPECT_FALSE(app.PumpMessage());
}

// A player out of the match (flag 0x02) may go without a question; a player still in it
// (playing, or waiting for the other tables) is asked.
struct MatchQuitCase {
    std::uint32_t flags;
    // asked says whether the close question appears. It holds exactly when bit 0x02 is clear,
    // since 0x03 and 0x06 still go without asking.
    bool asked;
};

class MatchQuitTest : public MainDialogTest, public testing::WithParamInterface<MatchQuitCase> {};

TEST_P(MatchQuitTest, OnlyAPlayerStillInTheMatchIsAsked)
{
    Start({"/ServerType:4"});
    KernelUserSetup me;
    me.userId = 1000;
    me.chair = 0;
    me.matchStatusFlags = GetParam().flags;
    feed->SetLocalUser(me);
    // The feed is released first so the cases that are not asked can really close.
    ReleaseFeed();
    app.answers = {IDNO};
    RequestClose();
    if (GetParam().asked) {
        EXPECT_THAT(app.boxTexts, ElementsAre(MatchQuestion));
        EXPECT_TRUE(dialog->IsWindowAlive());
    } else {
        EXPECT_TRUE(app.boxTexts.empty());
        EXPECT_FALSE(dialog->IsWindowAlive());
    }
}

// Every case answers No, so a wrongly asked case would keep the window and fail on IsWindowAlive.
INSTANTIATE_TEST_SUITE_P(Flags, MatchQuitTest,
                         testing::Values(MatchQuitCase{0x02, false}, MatchQuitCase{0x03, false},
                                         MatchQuitCase{0x06, false}, MatchQuitCase{0x04, true},
                                         MatchQuitCase{0x05, true}));

TEST_F(MainDialogTest, RunningGameInAPointsRoomAsksAboutPoints)
{
    Start({"/ServerType:0"});
    // Quit-free 0 means a game is running, which is what triggers the points question here.
    feed->SetQuitFree(0);
    app.answers = {IDNO};
    RequestClose();
    EXPECT_THAT(app.boxTexts, ElementsAre(PointsQuestion));
    EXPECT_TRUE(dialog->IsWindowAlive());
}

TEST_F(MainDialogTest, RunningGameInAGoldEggRoomAsksAboutGoldEggs)
{
    Start({"/ServerType:2"});
    feed->SetQuitFree(0);
    // Yes, together with the released feed, lets the gold-egg close go through after its question.
    app.answers = {IDYES};
    ReleaseFeed();
    RequestClose();
    EXPECT_THAT(app.boxTexts, ElementsAre(GoldEggQuestion));
    EXPECT_FALSE(dialog->IsWindowAlive());
}

TEST_F(MainDialogTest, CloseAfterCloseGameFrameAsksNothing)
{
    Start();
    feed->SetQuitFree(0);
    ReleaseFeed();
    // CloseGameFrame closes without asking, although quit-free is 0, and ExitInstance then returns
    // 0.
    dialog->CloseGameFrame(0);
    RunEventsFor(20);
    EXPECT_TRUE(app.boxTexts.empty());
    EXPECT_FALSE(dialog->IsWindowAlive());
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(MainDialogTest, SafeQuitWaitsForTheKernelsAnswer)
{
    Start();
    KernelUserSetup me;
    me.userId = 1000;
    me.chair = 0;
    me.status = 3;
    feed->SetLocalUser(me);
    // A local user with status 3 makes the close ask the kernel for a safe quit instead of showing
    // a box, and the window waits for the answer.
    feed->SetSafeQuitAnswer(true);
    RequestClose();
    EXPECT_TRUE(Logged("RequestSafeQuit"));
    EXPECT_TRUE(dialog->IsWindowAlive());

    // A result of 1 closes the window without a box, even though quit-free is 0 by then.
    feed->QueueSinkEvent([](IClientKernelSink4& sink) { sink.OnSafeQuitResult(1); });
    feed->SetQuitFree(0);
    ReleaseFeed();
    RunEventsFor(30);
    EXPECT_TRUE(app.boxTexts.empty());
    EXPECT_FALSE(dialog->IsWindowAlive());
}

TEST_F(MainDialogTest, ClosingFromInsideAKernelEventIsSafe)
{
    Start();
    // The frame is destroyed from within the kernel's own callback. The window and the kernel must
    // still both be gone afterwards.
    feed->QueueSinkEvent([this](IClientKernelSink4&) { dialog->DestroyFrame(); });
    ReleaseFeed();
    RunEventsFor(30);
    EXPECT_FALSE(dialog->IsWindowAlive());
    EXPECT_FALSE(dialog->IsKernelLoaded());
}

TEST(KernelSinkTest, ServesAllFiveInterfacesAndForwardsInSlotOrder)
{
    RecordingDlg owner;
    auto* sink = new CClientKernelSink(owner);
    // The sink starts with no references, so the first AddRef returns 1.
    EXPECT_EQ(sink->AddRef(), 1u);
    for (const GUID* id : {&IID_IUnknownEx, &IID_IClientKernelSink, &IID_IClientKernelSink2, &IID_IClientKernelSink3,
                           &IID_IClientKernelSink4}) {
        void* out = nullptr;
        EXPECT_EQ(sink->QueryInterface(*id, &out), S_OK);
        EXPECT_EQ(out, static_cast<IClientKernelSink4*>(sink));
    }
    // The five successful queries each add one, 1 + 5 = 6, so the next AddRef returns 7.
    EXPECT_EQ(sink->AddRef(), 7u);
    // Pre-set to a non-null value to prove that a refused query clears the out pointer.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(sink->QueryInterface(IID_IClientKernel, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);

    IClientKernelSink4& events = *sink;
    const std::uint8_t record[3] = {1, 2, 3};
    EXPECT_TRUE(events.Reserved6());
    EXPECT_FALSE(events.Reserved8());
    EXPECT_EQ(events.GetFrameWindow(), static_cast<void*>(static_cast<QWidget*>(&owner)));
    // Match config and match info both reach the owner as "MatchInfo". A config record counts as
    // index 0, so the lines differ only in the middle value.
    events.OnMatchConfig(record, sizeof record);
    events.OnMatchInfo(record, sizeof record, 2);
    events.ResetGameFrame();
    // Main command 102 is refused and recorded nowhere, while 100 is forwarded with its sub
    // command and size.
    EXPECT_FALSE(events.OnSocketMessage({102, 1}, nullptr, 0));
    EXPECT_TRUE(events.OnSocketMessage({100, 9}, record, 2));
    EXPECT_THAT(owner.calls, ElementsAre("MatchInfo 3 0 0", "MatchInfo 3 2 0", "Reset", "Game 9 2"));

    // Texts, bodies and lists arrive whole: pointers do not pass through 32-bit values.
    owner.calls.clear();
    const std::vector<std::uint32_t> propertyIds{118, 104, 14};
    // This address does not fit in 32 bits, so the comparison with propertiesUser fails if the
    // pointer passed through a narrower value.
    auto* user = reinterpret_cast<IClientUserItem*>(0x7F0012345678);
    events.OnStandupRequest(3, "家里有事");
    events.OnGiftEffect(sizeof record, record);
    events.OnUserPropertiesChanged(user, &propertyIds);
    EXPECT_THAT(owner.calls, ElementsAre("Standup 3 家里有事", "Gift 3 3", "Properties 3 14"));
    EXPECT_EQ(owner.propertiesUser, user);

    for (int reference = 7; reference > 1; --reference)
        EXPECT_EQ(sink->Release(), static_cast<std::uint32_t>(reference - 1));
    EXPECT_EQ(sink->Release(), 0u);
}

struct StartupRun {
    // The run's results are copied out here because app is destroyed when StartOn returns.
    bool started = false;
    std::vector<std::string> boxTexts;
    std::vector<std::string> logLines;
};

// Starts the client on a staged copy, without `removedLibrary` when one is named.
StartupRun StartOn(const testing_support::StagedTree& tree, const char* removedLibrary = nullptr)
{
    // The named file is removed relative to the platform folder, not the game folder.
    if (removedLibrary != nullptr)
        std::filesystem::remove(tree.PlatformFolder() / removedLibrary);
    ScriptedApp app;
    app.makeDialog = [] { return new RecordingDlg(); };
    static char name[] = "Mardle";
    static char* argv[] = {name, nullptr};
    app.SetProgramPath(tree.GameFolder() / "Mardle");
    app.PrepareRun(1, argv);
    StartupRun run;
    run.started = app.InitInstance();
    // A main dialog exists exactly when InitInstance succeeded.
    EXPECT_EQ(app.GetMainDialog() != nullptr, run.started);
    // ExitInstance runs even after a failed start, so the boxes and log lines it adds are
    // collected too.
    app.ExitInstance();
    run.boxTexts = app.boxTexts;
    run.logLines = app.logLines;
    return run;
}

// The side panel's skin is its own: without one of its pictures the client does not start.
TEST(StartupFailureTest, AMissingSidePanelPictureEndsTheStart)
{
    testing_support::StagedTree tree;
    const StartupRun run = StartOn(tree, "Mardle/Images/Frame/chat_R.bmp");
    EXPECT_FALSE(run.started);
    ASSERT_EQ(run.boxTexts.size(), 1u);
    // Exactly one box appears, and its text contains the side-panel failure text.
    EXPECT_THAT(run.boxTexts[0], testing::HasSubstr("加载右控件资源失败"));
}

TEST(StartupFailureTest, AGameThatCannotStartEndsTheStartAfterTheKernelWasLinked)
{
    struct RefusingDlg : RecordingDlg {
        // Refusing the game frame makes the start fail after everything before it has already
        // succeeded.
        bool InitGameFrame() override { return false; }
    };
    testing_support::StagedTree tree;
    ScriptedApp app;
    app.makeDialog = [] { return new RefusingDlg(); };
    static char name[] = "Mardle";
    static char* argv[] = {name, nullptr};
    app.SetProgramPath(tree.GameFolder() / "Mardle");
    app.PrepareRun(1, argv);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_THAT(app.boxTexts, ElementsAre("由于 [ 游戏启动失败(初始化框架错误) ] 游戏程序即将退出。"));
    EXPECT_THAT(app.logLines, ElementsAre("由于 [ 游戏启动失败(初始化框架错误) ] 游戏程序即将退出。"));
    // A failed start leaves no main dialog behind.
    EXPECT_EQ(app.GetMainDialog(), nullptr);
}

// The user sees the start-up text; the log has it too, followed by what the system said.
TEST(StartupFailureTest, AMissingLibraryEndsTheStartWithItsTextAndTheSystemsReasonInTheLog)
{
    struct Case {
        const char* library;
        const char* text;
    } cases[] = {
        {"Brindmoor.so", "由于 [ 头像组件加载失败 ] 游戏程序即将退出。"},
        {"Kestrune.so", "由于 [ 游戏框架内核模块加载失败 ] 游戏程序即将退出。"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh tree because it damages its copy.
        testing_support::StagedTree tree;
        const StartupRun run = StartOn(tree, c.library);
        EXPECT_FALSE(run.started);
        EXPECT_THAT(run.boxTexts, ElementsAre(c.text));
        // The second log line starts with the quoted library path and the failure prefix, and the
        // system's own reason must include "No such file".
        const std::string reason = "\"" + (tree.PlatformFolder() / c.library).string() + "\"加载失败，错误代码：";
        EXPECT_THAT(run.logLines,
                    ElementsAre(c.text, testing::AllOf(testing::StartsWith(reason), testing::HasSubstr("No such file"))));
    }
}

// A required picture that is missing, empty, no picture or cut short ends the start, the card
// sheets among them; the log names the file.
TEST(StartupFailureTest, ARequiredPictureThatCannotBeLoadedEndsTheStartAndTheLogNamesIt)
{
    const std::string viewFailed = "由于 [ 创建游戏对话框失败 ] 游戏程序即将退出。";
    const std::string frameFailed = "由于 [ 加载框架图片资源失败 ] 游戏程序即将退出。";
    enum class Damage { Deleted, Empty, NoPicture, CutShort };
    const struct {
        const char* file;
        Damage damage;
        bool frame;
    } cases[] = {
        {"Images/Card.png", Damage::Deleted, false},      {"Images/Card.png", Damage::Empty, false},
        {"Images/Card.png", Damage::NoPicture, false},    {"Images/Cards_Big.png", Damage::Deleted, false},
        {"Images/Cards_Big.png", Damage::NoPicture, false}, {"Images/view_back.png", Damage::Empty, false},
        {"Images/Frame/frame_tl.bmp", Damage::Deleted, true}, {"Images/Frame/frame_max.png", Damage::NoPicture, true},
        {"Images/Card.png", Damage::CutShort, false},       {"Images/Cards_Big.png", Damage::CutShort, false},
        {"Images/view_back.png", Damage::CutShort, false},  {"Images/bt_start.png", Damage::CutShort, false},
        {"Images/Frame/frame_tl.bmp", Damage::CutShort, true}, {"Images/Frame/frame_max.png", Damage::CutShort, true},
    };
    for (const auto& each : cases) {
        testing_support::StagedTree tree;
        const std::filesystem::path file = tree.GameFolder() / each.file;
        // Checking that the file exists first keeps a renamed asset from making its case pass
        // without damaging anything.
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        if (each.damage == Damage::Deleted)
            std::filesystem::remove(file);
        else if (each.damage == Damage::CutShort)
            std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
        else
            std::ofstream(file, std::ios::binary | std::ios::trunc) << (each.damage == Damage::Empty ? "" : "no picture");
        const StartupRun run = StartOn(tree);
        EXPECT_FALSE(run.started) << each.file;
        const std::string named = "Unable to load image: " + file.string();
        // Frame pictures log the box text before the file line. View pictures log the file line
        // first and show an extra "InitClanLib" box.
        if (each.frame) {
            EXPECT_THAT(run.boxTexts, ElementsAre(frameFailed)) << each.file;
            EXPECT_THAT(run.logLines, ElementsAre(frameFailed, named)) << each.file;
        } else {
            EXPECT_THAT(run.boxTexts, ElementsAre("Error!InitClanLib False.", viewFailed)) << each.file;
            EXPECT_THAT(run.logLines, ElementsAre(named, viewFailed)) << each.file;
        }
    }
}

// A layout file that cannot be read would leave every widget of the table piled at its top
// left: it ends the start as a missing picture does, and the log names the file and why. Both
// play layouts are needed, since sizing the window can take either.
TEST(StartupFailureTest, ALayoutFileThatCannotBeReadEndsTheStartAndTheLogNamesIt)
{
    const std::string viewFailed = "由于 [ 创建游戏对话框失败 ] 游戏程序即将退出。";
    enum class Damage { Deleted, CutInItsDeclaration, Folder };
    const struct {
        const char* file;
        Damage damage;
        const char* reason;
    } cases[] = {
        {"GamePosition.xml", Damage::Deleted, "No such file"},
        {"GamePosition_Big.xml", Damage::CutInItsDeclaration, ": it holds no element"},
        {"GamePosition.xml", Damage::Folder, "not a regular file"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.file);
        testing_support::StagedTree tree;
        const std::filesystem::path file = tree.GameFolder() / each.file;
        // The removal must report true, which proves the layout file was there before it is
        // damaged.
        ASSERT_TRUE(std::filesystem::remove(file)) << file;
        if (each.damage == Damage::CutInItsDeclaration)
            std::ofstream(file, std::ios::binary) << "<?xml vers";
        else if (each.damage == Damage::Folder)
            std::filesystem::create_directory(file);
        const StartupRun run = StartOn(tree);
        EXPECT_FALSE(run.started);
        EXPECT_THAT(run.boxTexts, ElementsAre("Error!InitClanLib False.", viewFailed));
        // The first log line must name the file's full path together with the reason for its case.
        EXPECT_THAT(run.logLines, ElementsAre(testing::AllOf(testing::HasSubstr(file.string()),
                                                             testing::HasSubstr(each.reason)),
                                              viewFailed));
    }
}

// Paths are not limited to the original's 260 bytes, in bytes of UTF-8 or otherwise.
TEST(StartupFailureTest, AnInstallPathLongerThanTheOriginalsBuffersStarts)
{
    std::filesystem::path deep;
    for (int level = 0; level < 6; ++level)
        deep /= "游戏平台安装目录第" + std::to_string(level) + "层的一个很长的文件夹名字";
    testing_support::StagedTree tree(deep);
    // Every level name holds many multi-byte characters, so six levels push the platform path past
    // 400 bytes of UTF-8.
    ASSERT_GT(tree.PlatformFolder().string().size(), 400u);
    const StartupRun run = StartOn(tree);
    EXPECT_TRUE(run.started);
    EXPECT_THAT(run.boxTexts, testing::IsEmpty());
}

} // namespace

// The player's turn brings the frame to the front; a modal box open over it (the close
// confirmation) comes with it and keeps the activation, so the box is never lost under the
// frame, which ignores every click while the box is open.
TEST_F(MainDialogTest, ThePlayersTurnKeepsAnOpenModalBoxAboveTheFrame)
{
    Start();
    dialog->ActivateFrame();
    RunEventsFor(20);
    // The frame must be the active window before the modal box opens.
    ASSERT_EQ(QApplication::activeWindow(), dialog);

    // The box is the frame's child and application-modal, which matches the close confirmation.
    QDialog box(dialog);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    RunEventsFor(20);
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    // Activating the frame directly tries to take focus from the box before the turn's
    // ActivateFrame call.
    dialog->activateWindow();
    RunEventsFor(20);
    dialog->ActivateFrame();
    RunEventsFor(20);
    // The box, not the frame, must remain the active window.
    EXPECT_EQ(QApplication::activeWindow(), &box);
    EXPECT_TRUE(box.isVisible());
}

TEST_F(MainDialogTest, AMinimisedWindowComesBackAsItWasBefore)
{
    Start();
    dialog->setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    dialog->RestoreIfMinimized();
    // Only the minimised bit is cleared: Maximized|Minimized returns to Maximized, and Minimized
    // alone returns to no state.
    EXPECT_EQ(dialog->windowState(), Qt::WindowMaximized);
    dialog->setWindowState(Qt::WindowMinimized);
    dialog->RestoreIfMinimized();
    EXPECT_EQ(dialog->windowState(), Qt::WindowNoState);
}

TEST_F(MainDialogTest, TheFramelessWindowStillMinimisesFromTheTaskBar)
{
    Start();
    EXPECT_EQ(dialog->windowType(), Qt::Window);
    // testFlags needs every listed flag, so the window must be frameless and keep its min/max
    // hints.
    EXPECT_TRUE(dialog->windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint));
    dialog->showMinimized();
    EXPECT_TRUE(dialog->isMinimized());
}

TEST_F(MainDialogTest, TheLocalUsersEnterGivesCrashReportsHisId)
{
    Start({"/UserID:424242", "/ChairID:1"});
    EXPECT_EQ(g_GlobalOption.GetUserId(), 424242u);
    // The id from /UserID is also stored as its decimal text key.
    EXPECT_EQ(g_GlobalOption.GetUserKey(), "424242");

    KernelUserSetup other;
    other.userId = 77;
    other.chair = 3;
    feed->AddUser(other);
    Settle();
    // Another user's enter is recorded but leaves the global id unchanged.
    EXPECT_THAT(dialog->calls, testing::Contains("Enter 77 3"));
    EXPECT_EQ(g_GlobalOption.GetUserId(), 424242u);
}

TEST_F(MainDialogTest, ArgumentsWithBlanksAndQuotesReachTheKernelWhole)
{
    Start({"/UserID:7", "/home/user/My Replays/hand 1.rep", "say \"hi\" \\", ""});
    // Every argument arrives one for one after the program name, including spaces, quotes, a
    // trailing backslash and an empty one.
    EXPECT_THAT(feed->CommandLineArguments(),
                ElementsAre("Mardle", "/UserID:7", "/home/user/My Replays/hand 1.rep", "say \"hi\" \\", ""));
    EXPECT_EQ(g_GlobalOption.GetUserId(), 7u);
}
