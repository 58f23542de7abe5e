/*
 * Checks the state the game dialog keeps and the values it derives from it: the initial state,
 * which fields each of the three resets clears, where the window opens, which user options are
 * read, how chairs map to seats, session-key substitution in addresses, the room record's effects,
 * and which game statuses open the dispatcher. The reset tests fill every field with a non-initial
 * value, apply one reset, and compare against a copy edited by the case's expected change. That
 * way a field cleared by mistake and a field left behind both show up. GameDialogStateTest puts
 * the play-animation flag back after each test because OptionsTest changes it on a shared
 * instance.
 */
#include "tests/gamedialog/GameDialogFixture.h"

#include "app/CGlobalOption.h"
#include "platform/IniFile.h"
#include "view/CTableModeFlags.h"

#include <gtest/gtest.h>

#include <QScreen>

#include <fstream>
#include <functional>

namespace {

// The value meaning no chair or no seat; ChairToViewSeat returns it for chairs out of range.
constexpr std::uint16_t None = 0xFFFF;

// A state in which every field differs from its initial value.
GameDialogState FilledState(const std::string& gameFolder)
{
    // gameFolder is taken from the dialog because construction sets it from the global option and
    // no reset changes it.
    GameDialogState s;
    s.sceneReceived = true;
    s.bankerUser = 1;
    s.currentUser = 2;
    s.trumpColor = 0x30;
    s.firstBidder = 3;
    s.bestBidder = 0;
    s.bestBid = 110;
    // Each array gets its own byte value, so a reset that copied one array into another would show
    // as a difference.
    for (std::size_t chair = 0; chair < kGameChairCount; ++chair) {
        s.handCards[chair].fill(0x11);
        s.handCounts[chair] = 25;
        s.serverHandCards[chair].fill(0x21);
        s.serverHandCounts[chair] = 33;
        s.trickCards[chair].fill(0x31);
        s.trickCounts[chair] = 2;
        s.lastTrickCards[chair].fill(0x41);
        s.lastTrickCounts[chair] = 3;
    }
    s.trickLeader = 2;
    s.bottomCards.fill(0x15);
    s.bottomCount = 8;
    s.dealStep = 25;
    s.matchTables = {4, 9};
    s.autoPlay = true;
    s.keepSeat = true;
    s.timeoutCount = 2;
    s.gameFolder = gameFolder;
    s.closeRequestCount = 5;
    s.passedDeals = 2;
    s.manualStart = false;
    s.matchMode = true;
    s.handsPlayed = 2;
    s.handsRequired = 3;
    // Differs from the defaults {30, 10, 10, 60, 30} that ResetSceneData restores, so that restore
    // is visible.
    s.timeLimits = {20, 5, 5, 40, 15};
    s.autoActivate = false;
    s.chatSendColor = 0x123456;
    s.sessionKey = "key";
    return s;
}

void ClearChairsAndBid(GameDialogState& s)
{
    // The chained assignment sets all four chair fields to None in one statement.
    s.bankerUser = s.currentUser = s.firstBidder = s.bestBidder = None;
    s.bestBid = GameDialogState::kNoBid;
}

void ZeroHandsTricksAndBottom(GameDialogState& s)
{
    // Assigning {} value-initialises each array, zeroing every card and count.
    s.handCards = s.trickCards = s.lastTrickCards = {};
    s.handCounts = s.trickCounts = s.lastTrickCounts = {};
    s.bottomCards = {};
    s.bottomCount = 0;
}

struct ResetCase {
    const char* name;
    std::function<void(CGameClientDlg&)> reset;
    std::function<void(GameDialogState&)> expectedChange;
};

void PrintTo(const ResetCase& each, std::ostream* out)
{
    *out << each.name;
}

// The three resets differ. ResetGameFrame keeps trumpColor, the server's hand, trickLeader,
// dealStep, autoPlay and matchMode. ClearHandData also clears those, but keeps sceneReceived,
// dealStep and passedDeals. ResetSceneData keeps sceneReceived, autoPlay and matchMode but
// restores timeLimits. No case changes matchTables, keepSeat, manualStart, handsPlayed,
// handsRequired, autoActivate, chatSendColor or sessionKey.
const ResetCase ResetCases[] = {
    {"NewConnectionKeepsTrumpServerOrderAndTimeLimits", [](CGameClientDlg& d) { d.ResetGameFrame(); },
     [](GameDialogState& s) {
         s.sceneReceived = false;
         ClearChairsAndBid(s);
         ZeroHandsTricksAndBottom(s);
         s.timeoutCount = 0;
         s.closeRequestCount = 0;
         s.passedDeals = 0;
     }},
    {"NewHandKeepsPassedDealsAndTimeLimits", [](CGameClientDlg& d) { d.ClearHandData(); },
     [](GameDialogState& s) {
         ClearChairsAndBid(s);
         s.trumpColor = 0;
         ZeroHandsTricksAndBottom(s);
         s.serverHandCards = {};
         s.serverHandCounts = {};
         s.trickLeader = None;
         s.timeoutCount = 0;
         s.closeRequestCount = 0;
         s.autoPlay = false;
         s.matchMode = false;
     }},
    {"SceneClearsTheHandAndRestoresTimeLimits", [](CGameClientDlg& d) { d.ResetSceneData(); },
     [](GameDialogState& s) {
         ClearChairsAndBid(s);
         s.trumpColor = 0;
         ZeroHandsTricksAndBottom(s);
         s.serverHandCards = {};
         s.serverHandCounts = {};
         s.dealStep = 0;
         s.trickLeader = None;
         s.timeoutCount = 0;
         s.closeRequestCount = 0;
         s.passedDeals = 0;
         s.timeLimits = {30, 10, 10, 60, 30};
     }},
};

class GameDialogStateTest : public GameDialogFixture {
protected:
    void TearDown() override
    {
        // The play-animation flag lives on a shared instance and outlasts the dialog, so each test
        // leaves it set to 1 for the next.
        CTableModeFlags::Instance().SetPlayAnimation(1);
        GameDialogFixture::TearDown();
    }

    void WriteUserConfig(const std::string& text)
    {
        // Opened in binary mode so the cases' \r\n line ends are written as they stand.
        std::ofstream(tree.GameFolder() / "UserConfig.ini", std::ios::binary) << text;
    }
};

TEST_F(GameDialogStateTest, ConstructionGivesTheInitialStateAndOwnSeatTwo)
{
    Start();
    GameDialogState expected;
    expected.gameFolder = g_GlobalOption.GetGameFolder();
    EXPECT_FALSE(expected.gameFolder.empty());
    // Only gameFolder differs from a default-constructed state.
    EXPECT_TRUE(dialog->GetState() == expected);
    EXPECT_EQ(dialog->GetViewChairOffset(), CGameClientDlg::OwnViewSeat);
}

// The test screen (800 x 800) is narrower than the least window: the window opens at the
// table's size, its left edge on the screen's, where its title band and caption buttons are.
TEST_F(GameDialogStateTest, StartUpShowsTheTableSizedWindowNeverBelowTheLeastAndItsTitleBandOnTheScreen)
{
    Start();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->minimumSize(), QSize(1024, 680));
    const QRect area = dialog->screen()->availableGeometry();
    ASSERT_EQ(area, QRect(0, 0, 800, 800)) << "the test screen";
    // The window is 1024 x 738. It is wider than the 800-wide screen, so its left edge is at 0; it
    // is shorter than 800, so it is centred vertically at (800 - 738) / 2 = 31.
    EXPECT_EQ(dialog->geometry(), QRect(0, 31, 1024, 738)) << "centred top to bottom, its left edge on the screen's";
    EXPECT_TRUE(area.contains(dialog->geometry().topLeft())) << "the title band stays on the screen";
}

// Where the window opens: the table's size as far as the work area holds it, never below the
// least window the layouts are drawn for; centred, and where it is larger than the work area
// its top-left corner at the work area's.
struct StartCase {
    const char* name;
    QRect workArea;
    QRect window;
};

class StartGeometryTest : public testing::TestWithParam<StartCase> {};

TEST_P(StartGeometryTest, HoldsTheTableAndKeepsTheTitleBandOnTheScreen)
{
    EXPECT_EQ(CGameClientDlg::StartGeometry(GetParam().workArea), GetParam().window);
}

// Worked cases: FullHd centres 1024 x 738 at ((1920 - 1024) / 2, (1040 - 738) / 2) = (448, 151).
// Wide1366 caps the height at the work area's 728, at top 0. Netbook keeps the least height 680
// though the area is 560, pinned at the area's top. PanelsAboveAndLeft gives x = 60 + (1220 -
// 1024) / 2 = 158 and y = 30. An empty work area yields (0, 0) at full size.
INSTANTIATE_TEST_SUITE_P(
    Screens, StartGeometryTest,
    testing::Values(StartCase{"FullHd", QRect(0, 0, 1920, 1040), QRect(448, 151, 1024, 738)},
                    StartCase{"Wide1366", QRect(0, 0, 1366, 728), QRect(171, 0, 1024, 728)},
                    StartCase{"Laptop1280x720", QRect(0, 0, 1280, 680), QRect(128, 0, 1024, 680)},
                    StartCase{"Netbook1024x600", QRect(0, 0, 1024, 560), QRect(0, 0, 1024, 680)},
                    StartCase{"PanelsAboveAndLeft", QRect(60, 30, 1220, 650), QRect(158, 30, 1024, 680)},
                    StartCase{"SmallScreenLeftOfThePrimary", QRect(-1280, 0, 800, 600), QRect(-1280, 0, 1024, 680)},
                    StartCase{"NoScreen", QRect(), QRect(0, 0, 1024, 738)}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

class ResetTest : public GameDialogStateTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(ResetTest, ClearsExactlyItsFields)
{
    Start();
    const GameDialogState filled = FilledState(dialog->GetState().gameFolder);
    // State() gives writable access, so the whole filled state replaces the dialog's before the
    // reset.
    dialog->State() = filled;
    GameDialogState expected = filled;
    GetParam().expectedChange(expected);
    GetParam().reset(*dialog);
    EXPECT_TRUE(dialog->GetState() == expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetTest, testing::ValuesIn(ResetCases),
                         [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

TEST_F(GameDialogStateTest, NewConnectionStopsTheHandTimersAndForcesDeliveryOn)
{
    Start();
    // A one-minute interval keeps both timers running at the check unless the reset stops them.
    for (std::uint32_t timer : {CGameClientDlg::TimerShowConceal, CGameClientDlg::TimerDealCards})
        dialog->SetTimer(timer, 60000);
    dialog->PauseGameMessages();
    // Paused twice so that the check of 0 shows the reset drops the count entirely, not by one.
    dialog->PauseGameMessages();
    dialog->ResetGameFrame();
    EXPECT_FALSE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerShowConceal));
    EXPECT_FALSE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerDealCards));
    EXPECT_EQ(dialog->GetPauseCount(), 0);
    IClientKernel* kernel = nullptr;
    // The query takes a reference to the kernel, which is given back with Release once the
    // delivery flag is checked.
    dialog->QueryKernelInterface(IID_IClientKernel, reinterpret_cast<void**>(&kernel));
    ASSERT_NE(kernel, nullptr);
    EXPECT_EQ(kernel->IsMessageDelivery(), 1);
    kernel->Release();
}

TEST_F(GameDialogStateTest, NewHandStopsTheMatchContinuationTimer)
{
    Start();
    dialog->SetTimer(CGameClientDlg::TimerMatchContinue, 60000);
    dialog->SetTimer(CGameClientDlg::TimerDealCards, 60000);
    // Only the match-continuation timer stops; the deal timer keeps running.
    dialog->ClearHandData();
    EXPECT_FALSE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerMatchContinue));
    EXPECT_TRUE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerDealCards));
}

struct OptionsCase {
    const char* name;
    const char* userConfig;
    const char* configChatColor;
    bool autoActivate;
    bool playAnimation;
    bool sound;
    std::uint32_t chatSendColor;
    std::uint32_t chatTextColor;
};

void PrintTo(const OptionsCase& each, std::ostream* out)
{
    *out << each.name;
}

// The dialog's send colour comes from the user's file alone (default 0); the global chat
// colour from the user's file, else Config.ini, else 0.
const OptionsCase OptionsCases[] = {
    {"MissingSectionTurnsEverythingOn", "[Color]\r\nChatTextColor=0\r\n", "4660", true, true, true, 0, 0},
    {"ZerosTurnThemOff", "[GameOption]\r\nAutoActive=0\r\nPlayAni=0\r\nGameSound=0\r\n[Color]\r\nChatTextColor=255\r\n",
     "4660", false, false, false, 255, 255},
    {"AnyNonZeroValueIsOn", "[gameoption]\r\nautoactive=2\r\nPlayAni=-1\r\nGameSound=0x10\r\n", "4660", true, true,
     true, 0, 4660},
    {"EmptyValuesTakeTheDefaults", "[GameOption]\r\nAutoActive=\r\nPlayAni=\r\nGameSound=\r\n", "", true, true, true,
     0, 0},
};

class OptionsTest : public GameDialogStateTest, public testing::WithParamInterface<OptionsCase> {};

// Across the cases: the user file's [GameOption] keys are read whatever their case, and any
// non-zero text such as -1 or 0x10 means on. A missing section or empty values leave all three
// options on. ChatTextColor in the user file wins over Config.ini's 4660, even when it is 0. An
// empty Config.ini value gives 0.
TEST_P(OptionsTest, InitialisationReadsTheUserOptions)
{
    const OptionsCase& options = GetParam();
    // The flag is set to the opposite of the expected value, so the check passes only if
    // initialisation wrote it.
    CTableModeFlags::Instance().SetPlayAnimation(options.playAnimation ? 0 : 1);
    WriteUserConfig(options.userConfig);
    ASSERT_TRUE(platform::IniFile::WriteString((tree.GameFolder() / "Config.ini").string(), "Color", "ChatTextColor",
                                               options.configChatColor));
    Start();
    EXPECT_EQ(dialog->GetState().autoActivate, options.autoActivate);
    EXPECT_EQ(CTableModeFlags::Instance().IsPlayAnimation(), options.playAnimation);
    EXPECT_EQ(dialog->IsSoundOn(), options.sound);
    EXPECT_EQ(dialog->GetState().chatSendColor, options.chatSendColor);
    EXPECT_EQ(g_GlobalOption.GetChatTextColor(), options.chatTextColor);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsTest, testing::ValuesIn(OptionsCases),
                         [](const testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

struct SeatCase {
    std::uint16_t ownChair;
    std::uint16_t chair;
    std::uint16_t seat;
};

TEST_F(GameDialogStateTest, ChairsMapToSeatsAroundTheOwnSeatTwo)
{
    // With own chair 1 at seat 2, chair c sits at (c + 1) mod 4: chair 3 gives 0 and chair 0 gives
    // 1. Chair 4 and above give None.
    const SeatCase cases[] = {{1, 1, 2},      {1, 2, 3},      {1, 3, 0},      {1, 0, 1},
                              {1, 4, None},   {1, 0xFFFE, None}, {1, None, None}};
    Start({"/ChairID:1"});
    for (const SeatCase& each : cases)
        EXPECT_EQ(dialog->ChairToViewSeat(each.chair), each.seat) << each.chair;
}

TEST_F(GameDialogStateTest, OwnChairZeroSitsAtSeatTwo)
{
    Start({"/ChairID:0"});
    // With own chair 0, seat = (chair + 2) mod 4.
    const std::uint16_t seats[] = {2, 3, 0, 1};
    for (std::uint16_t chair = 0; chair < 4; ++chair)
        EXPECT_EQ(dialog->ChairToViewSeat(chair), seats[chair]) << chair;
}

TEST_F(GameDialogStateTest, NoSeatInARoomWithoutChairsOrWithoutKernel)
{
    Start({"/ChairID:1"});
    ServerAttribute noChairs = dialog->GetServerAttribute();
    // A room reporting zero chairs leaves no seat for any chair.
    noChairs.wChairCount = 0;
    feed->SetServerAttribute(noChairs);
    Settle();
    EXPECT_EQ(dialog->ChairToViewSeat(1), None);

    // A dialog that was never started has no kernel and likewise maps every chair to None.
    CGameClientDlg withoutKernel;
    EXPECT_EQ(withoutKernel.ChairToViewSeat(1), None);
}

TEST_F(GameDialogStateTest, SessionKeyFillsWebAddressesPercentEncodedOnceItArrived)
{
    Start();
    const std::string address = "http://h/p?a=$SessionKey$&b=$USER_SESSION_KEY$&c=$SessionKey$";
    // Until a key arrives, the template comes back untouched, placeholders included.
    EXPECT_EQ(dialog->ExpandUrlTemplate(address), address);
    const std::uint8_t key[] = {3, 0, 0, 0, 'k', '$', '9'};
    ASSERT_TRUE(dialog->OnGameMessage(SUB_S_SESSION_KEY, key, sizeof key));
    // Both placeholder spellings are replaced at every occurrence, and the key's $ is
    // percent-encoded as %24.
    EXPECT_EQ(dialog->ExpandUrlTemplate(address), "http://h/p?a=k%249&b=k%249&c=k%249");
}

TEST_F(GameDialogStateTest, RoomRecordNamesTheWindowAndAsksForATableWhereTheSystemSeats)
{
    Start();
    ServerAttribute room = dialog->GetServerAttribute();
    // snprintf keeps the name within the fixed buffer and terminates it.
    std::snprintf(room.szServerName, sizeof room.szServerName, "%s", "欢乐房间");
    room.dwServerRule = SERVER_RULE_AUTO_TABLE;
    feed->SetServerAttribute(room);
    Settle();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "欢乐房间");
    const auto& log = feed->CallLog();
    // The automatic-table rule makes the dialog ask the feed to change tables, which the call log
    // records.
    EXPECT_NE(std::find(log.begin(), log.end(), "RequestChangeTable"), log.end());
}

TEST_F(GameDialogStateTest, OnlyTheGameStatusesOpenTheDispatcher)
{
    Start();
    // These statuses return false and leave the dispatcher closed.
    for (std::uint8_t status : {1, 100, 105, 255}) {
        EXPECT_FALSE(dialog->OnGameScene(status, 0, nullptr, 0)) << int(status);
        EXPECT_FALSE(dialog->GetState().sceneReceived);
    }
    for (std::uint8_t status : {0, 101, 102, 103, 104}) {
        // matchMode is set and the frame reset before each status, so each accepted scene starts
        // closed and must clear matchMode itself.
        dialog->State().matchMode = true;
        dialog->ResetGameFrame();
        EXPECT_TRUE(dialog->OnGameScene(status, 0, nullptr, 0)) << int(status);
        EXPECT_TRUE(dialog->GetState().sceneReceived);
        EXPECT_FALSE(dialog->GetState().matchMode);
    }
}

} // namespace
