#include "core/CMatchInfo.h"
#include "core/MatchTableMap.h"
#include "core/MatchTeamMap.h"
#include "interfaces/ServerAttribute.h"
#include "panels/CGameFrameControl.h"
#include "panels/CGameViewControl.h"
#include "panels/CMatchRemainTableDlg.h"
#include "panels/CTeamListView.h"
#include "panels/CUserListView.h"
#include "panels/CChatView.h"
#include "panels/UserListColumns.h"
#include "platform/IniFile.h"
#include "app/CGlobalOption.h"
#include "tests/app/ClientTestSupport.h"
#include "tests/support/ListCells.h"
#include "tests/support/MatchRecordWriter.h"
#include "tests/support/StagedTree.h"

#include <set>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QImage>
#include <QPushButton>
#include <algorithm>
#include <ctime>
#include <functional>

namespace {

using namespace match_writer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::uint32_t Me = 1000;

// The game's dialog with the match operations that the game itself shows written down.
class MatchRecordingDlg : public CGameClientDlg {
public:
    std::vector<std::string> calls;

    void ShowTablePrompt(const char* text, std::int32_t seconds) override
    {
        calls.push_back("Prompt " + std::string(text) + " " + std::to_string(seconds));
        CGameClientDlg::ShowTablePrompt(text, seconds);
    }
    // The frame's own handling of the events that the game's dialog shows in its own way.
    void OnMatchStatus(const std::uint8_t* block, std::uint32_t size) override
    {
        CGameFrameDlg::OnMatchStatus(block, size);
    }
    void OnMatchResult(std::int32_t result) override { CGameFrameDlg::OnMatchResult(result); }
    void OnMatchSignUpResult(std::int32_t code) override { CGameFrameDlg::OnMatchSignUpResult(code); }
    void OnMatchSignupCount() override { calls.push_back("SignupCount"); }
    void RefreshMatchPanel() override { calls.push_back("RefreshPanel"); }
    void OnMatchTableReset() override { calls.push_back("TableReset"); }
    void OnMatchReward(const char* name, std::int32_t rank) override
    {
        calls.push_back("Reward " + std::string(name) + " " + std::to_string(rank));
    }
};

// The match's tables and teams are kept by the process from their first record on, as one
// client process follows one match: each test starts without any, whatever ran before it.
void ForgetTheMatchsTablesAndTeams()
{
    GetMatchTableMap().clear();
    GetMatchTeamMap().clear();
}

// A match room (server type 4 on the command line and in the room record) fed through the
// kernel's test interface: frame messages on main command 101 and the kernel's match events.
class MatchEventsTest : public StartedClientTest<MatchRecordingDlg> {
protected:
    void SetUp() override
    {
        ForgetTheMatchsTablesAndTeams();
        Start({"/UserID:1000", "/ServerType:4"});
        ServerAttribute room = dialog->GetServerAttribute();
        room.wServerType = SERVER_TYPE_MATCH;
        feed->SetServerAttribute(room);
        Settle();
        panel = dialog->GetFacePanel();
        dialog->calls.clear();
    }

    void Status(const MatchStatusBlock& status)
    {
        const Bytes block = StatusBlock(status);
        Event([block](IClientKernelSink4& sink) { sink.OnMatchStatus(block.data(), static_cast<std::uint32_t>(block.size())); });
    }

    std::string Chat() const { return panel->GetChatViewControl()->toPlainText().toStdString(); }

    static KernelUserSetup Player(std::uint32_t id, std::uint16_t chair, std::uint32_t matchRank)
    {
        KernelUserSetup setup;
        setup.userId = id;
        setup.nickname = "player" + std::to_string(id);
        setup.tableId = 0;
        setup.chair = chair;
        setup.matchRank = matchRank;
        return setup;
    }

    // The text of a user's match-rank cell; "<none>" without his row.
    std::string RankCell(std::uint32_t userId) const
    {
        const CUserListView& list = *panel->GetUserList();
        const std::vector<ListColumn> columns = UserListLayoutFor(SERVER_TYPE_MATCH).columns;
        const auto column = std::find_if(columns.begin(), columns.end(),
                                         [](const ListColumn& each) { return each.id == ColumnMatchRank; });
        const int row = list.FindRow(userId);
        if (row < 0 || column == columns.end())
            return "<none>";
        return list.topLevelItem(row)->text(static_cast<int>(column - columns.begin())).toStdString();
    }

    CGameFrameControl* panel = nullptr;
};

} // namespace

TEST_F(MatchEventsTest, TheMatchRecordConfiguresTheMatchAndShowsTheTeamListForATeamMatch)
{
    ASSERT_TRUE(panel->GetTeamList()->isHidden());
    Frame(801, FrameRecord(Config(31, "周末团体赛", 3, {5, 6}), Trailer{2, 4}));
    const CMatchInfo& info = GetMatchInfo();
    EXPECT_EQ(info.GetMatchConfig().matchNumber, 31u);
    EXPECT_EQ(info.GetMatchConfig().Name(), "周末团体赛");
    EXPECT_EQ(info.GetKind(), 2);
    EXPECT_EQ(info.GetRoundCount(), 4);
    EXPECT_EQ(info.GetGameId(), dialog->GetGameId());
    EXPECT_FALSE(panel->GetTeamList()->isHidden());
    EXPECT_TRUE(panel->GetUserList()->isHidden());
    EXPECT_EQ(feed->FalseSocketAnswers(), 0u);

    // The kernel's own event of a plain match: the player list again, the rounds kept.
    const Bytes record = ConfigRecord(Config(32, "个人赛", 1));
    Event([record](IClientKernelSink4& sink) { sink.OnMatchInfo(record.data(), static_cast<std::uint32_t>(record.size()), 0); });
    EXPECT_EQ(info.GetMatchConfig().matchNumber, 32u);
    EXPECT_EQ(info.GetRoundCount(), 4);
    EXPECT_TRUE(panel->GetTeamList()->isHidden());
}

// Records whose lengths do not hold are ignored on every path, and answered as the frame's.
TEST_F(MatchEventsTest, ForgedAndShortMatchRecordsChangeNothing)
{
    Frame(801, FrameRecord(Config(40, "原赛", 1)));
    Bytes wrapping = FrameRecord(Config(41, "x", 1));
    wrapping[112] = 0xE2;  // n = 16354: 120 + 4 n is 120 in 16 bits
    wrapping[113] = 0x3F;
    Frame(801, wrapping);
    Frame(801, Bytes(119, 0));
    const Bytes shortConfig = ConfigRecord(Config(42, "y", 1, {1, 2}));
    Event([shortConfig](IClientKernelSink4& sink) { sink.OnMatchConfig(shortConfig.data(), 120); });
    EXPECT_EQ(GetMatchInfo().GetMatchConfig().matchNumber, 40u);

    MatchStatusBlock status;
    status.state = 3;
    const Bytes block = StatusBlock(status);
    Event([block](IClientKernelSink4& sink) { sink.OnMatchStatus(block.data(), 55); });
    EXPECT_EQ(GetMatchInfo().GetMatchStatus().state, 0u);
    const Bytes user = UserRecord(User("一等奖", 1));
    Event([user](IClientKernelSink4& sink) { sink.OnMatchRankInfo(user.data(), 1031); });
    EXPECT_THAT(dialog->calls, IsEmpty());
    EXPECT_EQ(feed->FalseSocketAnswers(), 0u);
}

TEST_F(MatchEventsTest, TeamsBecomeRowsInRankOrderAndARemovalTakesOneAway)
{
    Frame(801, FrameRecord(Config(50, "团体赛", 3), Trailer{2, 0}));
    Frame(810, MaskedList({TeamItem(70001, MaskedRecord({{0, U32(300)}, {1, U16(2)}, {3, Text("青龙")}})),
                           TeamItem(70002, MaskedRecord({{0, U32(0xFFFFFFF6)}, {1, U16(3)}, {3, Text("白虎")}})),
                           TeamItem(70003, MaskedRecord({{0, U32(900)}, {1, U16(1)}, {3, Text("朱雀")}}))}));
    CTeamListView& list = *panel->GetTeamList();
    EXPECT_THAT(list.RowOrder(), ElementsAre(70003u, 70001u, 70002u));
    EXPECT_EQ(list.TextAt(0, 2), "朱雀");
    EXPECT_EQ(list.TextAt(2, 3), "-10");
    EXPECT_EQ(list.TextAt(2, 1), "3");
    const std::size_t tables = GetMatchTableMap().size();

    Frame(811, TeamRemoval(70001));
    EXPECT_THAT(list.RowOrder(), ElementsAre(70003u, 70002u));
    EXPECT_EQ(FindMatchGameTeam(70001), nullptr);
    EXPECT_EQ(GetMatchTableMap().size(), tables);
    Frame(811, TeamRemoval(12345));
    Frame(811, Bytes{1, 2});
    EXPECT_THAT(list.RowOrder(), ElementsAre(70003u, 70002u));

    // A list cut inside its second item keeps the first.
    Bytes cut = MaskedList({TeamItem(70004, MaskedRecord({{1, U16(4)}})), TeamItem(70005, MaskedRecord({{1, U16(5)}}))});
    cut.resize(cut.size() - 3);
    Frame(810, cut);
    EXPECT_THAT(list.RowOrder(), ElementsAre(70003u, 70002u, 70004u));
    EXPECT_EQ(feed->FalseSocketAnswers(), 0u);
}

// Team rows are 17 pixels high; the logo shows only in a column wider than 15.
TEST_F(MatchEventsTest, TeamRowsAre17HighAndTheLogoNeedsItsWidth)
{
    Frame(801, FrameRecord(Config(50, "团体赛", 3), Trailer{2, 0}));
    Frame(810, MaskedList({TeamItem(70001, MaskedRecord({{1, U16(1)}, {3, Text("青龙")}}))}));
    CTeamListView& list = *panel->GetTeamList();
    ASSERT_EQ(list.topLevelItemCount(), 1);
    ASSERT_FALSE(list.Logo().isNull());
    // Tall enough to show its rows beside its scroll bars.
    list.resize(list.width(), 150);
    EXPECT_EQ(list.visualItemRect(list.topLevelItem(0)).height(), 17);
    const std::pair<int, bool> widths[] = {{30, true}, {16, true}, {15, false}};
    for (const auto& [width, shown] : widths) {
        list.setColumnWidth(0, width);
        EXPECT_EQ(testing_support::CellShowsPicture(list, 0, 0), shown) << width;
    }
}

// A team's new rank re-sorts the team list: a row clicked before keeps its selection and stays
// the current row, and the rows stay scrolled as they were, while the sort moves a row above it.
TEST_F(MatchEventsTest, ASortOfTheTeamsKeepsTheSelectedRowTheCurrentRowAndTheScrollPosition)
{
    Frame(801, FrameRecord(Config(50, "团体赛", 3), Trailer{2, 0}));
    std::vector<Bytes> teams;
    for (std::uint16_t rank = 1; rank <= 30; ++rank)
        teams.push_back(TeamItem(80000u + rank, MaskedRecord({{1, U16(rank)}, {3, Text("战队")}})));
    Frame(810, MaskedList(teams));
    CTeamListView& list = *panel->GetTeamList();
    list.resize(list.width(), 150);
    ASSERT_EQ(list.topLevelItemCount(), 30);
    QScrollBar* bar = list.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10);
    bar->setValue(10);
    QTreeWidgetItem* clicked = list.topLevelItem(12);
    ASSERT_EQ(list.RowOrder()[12], 80013u);
    // In the name column, inside the view.
    const QPoint at(100, list.visualItemRect(clicked).center().y());
    ASSERT_TRUE(list.viewport()->rect().contains(at)) << at.y();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, QPointF(at), QPointF(list.viewport()->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &click);
    }
    ASSERT_EQ(list.currentItem(), clicked);

    // The last team takes the first rank: it moves above the clicked row.
    Frame(810, MaskedList({TeamItem(80030, MaskedRecord({{1, U16(0)}}))}));
    ASSERT_EQ(list.RowOrder().front(), 80030u) << "the sort moved a row across the clicked one";
    ASSERT_EQ(list.FindTeam(80013), 13);
    EXPECT_EQ(list.currentItem(), clicked);
    EXPECT_EQ(list.selectedItems(), QList<QTreeWidgetItem*>{clicked});
    EXPECT_EQ(bar->value(), 10);
}

// The team list shows its rows on its own background and shades the sorted column, the rank,
// a little darker; a selected row takes the selected-row colour across.
TEST_F(MatchEventsTest, TheTeamListShadesItsSortedColumn)
{
    Frame(801, FrameRecord(Config(50, "团体赛", 3), Trailer{2, 0}));
    Frame(810, MaskedList({TeamItem(70001, MaskedRecord({{1, U16(1)}, {3, Text("青龙")}})),
                           TeamItem(70002, MaskedRecord({{1, U16(2)}, {3, Text("白虎")}}))}));
    CTeamListView& list = *panel->GetTeamList();
    list.resize(list.width(), 150);
    list.setCurrentItem(list.topLevelItem(1));
    const QImage drawn = list.viewport()->grab().toImage();
    // Near each cell's top left corner, away from its text and logo.
    const auto cell = [&](int row, int column) {
        const QPoint corner(list.header()->sectionViewportPosition(column) + 2,
                            list.visualItemRect(list.topLevelItem(row)).top() + 1);
        return drawn.pixelColor(corner).name().toStdString();
    };
    const struct {
        int row;
        int column;
        const char* colour;
    } cells[] = {{0, 0, "#ddf3fe"}, {0, 1, "#d5ebf6"}, {0, 2, "#ddf3fe"}, {0, 3, "#ddf3fe"},
                 {1, 0, "#b5cbcc"}, {1, 1, "#b5cbcc"}, {1, 2, "#b5cbcc"}};
    for (const auto& each : cells)
        EXPECT_EQ(cell(each.row, each.column), each.colour) << "row " << each.row << " column " << each.column;
}

TEST_F(MatchEventsTest, TablesStillPlayingAreListedInTheRemainingTablesDialog)
{
    CMatchRemainTableDlg& remaining = dialog->GetMatchRemainTableDlg();
    ASSERT_TRUE(remaining.IsCreated());
    EXPECT_TRUE(remaining.isHidden());
    std::vector<Bytes> items;
    for (std::uint16_t id = 601; id <= 609; ++id)
        items.push_back(TableItem(id, MaskedRecord({{3, U32(id - 590u)}})));
    items.push_back(TableItem(610, MaskedRecord({{3, U32(0)}})));
    Frame(902, MaskedList(items));
    EXPECT_EQ(remaining.GetTableIds().size(), 9u);
    std::vector<std::string> rows = remaining.RowTexts();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], "未结束桌子1   (剩余手牌: 11 张)");
    EXPECT_EQ(rows[6], "未结束桌子7   (剩余手牌: 17 张)");

    Frame(902, MaskedList({TableItem(601, MaskedRecord({{3, U32(0)}}))}));
    rows = remaining.RowTexts();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], "未结束桌子1   (剩余手牌: 12 张)");
    EXPECT_EQ(rows[6], "未结束桌子7   (剩余手牌: 18 张)");
}

class MatchRemainTableDlgTest : public testing::Test {
protected:
    void SetUp() override { ForgetTheMatchsTablesAndTeams(); }
};

// Table records may arrive before the dialog is made: they are kept and shown once it is.
TEST_F(MatchRemainTableDlgTest, UpdatesBeforeCreationAreKept)
{
    GetOrCreateGameTable(777);
    const Bytes record = MaskedRecord({{3, U32(9)}});
    CSafeMemFile file(record.data(), record.size());
    CArchive archive(file, CArchive::load);
    FindGameTable(777)->ReadRecord(archive);
    CMatchRemainTableDlg dialog;
    dialog.UpdateTable(777);
    dialog.UpdateTable(778);
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_THAT(dialog.GetTableIds(), ElementsAre(777));
    EXPECT_THAT(dialog.RowTexts(), ElementsAre("未结束桌子1   (剩余手牌: 9  张)"));
}

// Most tables never show the dialog: its background is cut into its shape when first shown.
TEST_F(MatchRemainTableDlgTest, TheBackgroundShapesTheDialogWhenFirstShown)
{
    testing_support::TempFolder folder;
    QImage back(40, 30, QImage::Format_ARGB32);
    back.fill(qRgb(200, 0, 0));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            back.setPixel(x, y, qRgba(0, 0, 0, 0));
    std::filesystem::create_directories(folder.Path() / "Images" / "Frame");
    ASSERT_TRUE(back.save(QString::fromStdString((folder.Path() / "Images/Frame/MatchRemainTableDlgBack.png").string())));
    CMatchRemainTableDlg dialog;
    ASSERT_TRUE(dialog.Create(nullptr, folder.Path().string() + "/"));
    EXPECT_EQ(dialog.size(), QSize(40, 30));
    EXPECT_TRUE(dialog.mask().isEmpty()) << "not shaped before it is shown";
    dialog.show();
    EXPECT_FALSE(dialog.mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(dialog.mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(dialog.mask().contains(QPoint(39, 29)));
}

TEST_F(MatchEventsTest, TheStatusEventsTellTheStagesOfAStagedMatch)
{
    Frame(801, FrameRecord(Config(60, "个人赛", 1)));
    MatchStatusBlock status;
    status.state = 2;
    Status(status);
    EXPECT_THAT(dialog->calls, ElementsAre("SignupCount"));
    Status(status);
    EXPECT_THAT(dialog->calls, ElementsAre("SignupCount")) << "the same state shows nothing again";

    status.state = 3;
    status.stageType = 1;
    status.ruleKind = 0;
    status.ruleValue = 3725;
    status.startTime = static_cast<std::int64_t>(std::time(nullptr)) - 100;
    Status(status);
    EXPECT_THAT(Chat(), HasSubstr("比赛开始"));
    EXPECT_THAT(Chat(), HasSubstr("当前阶段: 淘汰赛"));
    EXPECT_THAT(Chat(), HasSubstr("赛制: 定时排名"));
    EXPECT_THAT(Chat(), HasSubstr("比赛时长: 01:02:05"));
    EXPECT_GE(GetMatchInfo().GetElapsed(), 100);

    status.state = 0x103;
    dialog->calls.clear();
    Status(status);
    EXPECT_THAT(dialog->calls, ElementsAre("Prompt 比赛暂停中 -1"));

    // The end of the pause is no new start.
    const std::size_t starts = Chat().find("比赛开始");
    status.state = 3;
    dialog->calls.clear();
    Status(status);
    EXPECT_THAT(dialog->calls, IsEmpty());
    EXPECT_EQ(Chat().find("比赛开始", starts + 1), std::string::npos);

    status.state = 4;
    dialog->calls.clear();
    Status(status);
    EXPECT_THAT(dialog->calls, ElementsAre("Prompt 本轮比赛已结束 -1"));
    EXPECT_THAT(Chat(), HasSubstr("本轮比赛已结束"));
}

// A state that changes during a pause is shown when the pause ends, against the state before it.
TEST_F(MatchEventsTest, AStateChangedDuringAPauseIsShownWhenItEnds)
{
    Frame(801, FrameRecord(Config(61, "个人赛", 1)));
    MatchStatusBlock status;
    status.state = 2;
    status.stageType = 1;
    status.ruleKind = 2;
    status.ruleValue = 6;
    Status(status);
    status.state = 0x103;
    Status(status);
    dialog->calls.clear();
    status.state = 3;
    Status(status);
    EXPECT_THAT(Chat(), HasSubstr("比赛开始"));
    EXPECT_THAT(Chat(), HasSubstr("总局数: 6"));

    status.state = 0x104;
    Status(status);
    dialog->calls.clear();
    status.state = 4;
    Status(status);
    EXPECT_THAT(dialog->calls, ElementsAre("Prompt 本轮比赛已结束 -1"));
    EXPECT_THAT(Chat(), HasSubstr("本轮比赛已结束"));
}

TEST_F(MatchEventsTest, ResultsScoresSignUpsAndTheEnd)
{
    Frame(801, FrameRecord(Config(70, "个人赛", 1)));
    Event([](IClientKernelSink4& sink) { sink.OnMatchScore(12); });
    EXPECT_EQ(GetMatchInfo().GetPlayerCount(), 0) << "nothing before the sign-up";
    MatchStatusBlock status;
    status.state = 2;
    Status(status);
    dialog->calls.clear();
    Event([](IClientKernelSink4& sink) { sink.OnMatchScore(12); });
    EXPECT_EQ(GetMatchInfo().GetPlayerCount(), 12);
    EXPECT_THAT(dialog->calls, ElementsAre("RefreshPanel", "SignupCount"));

    dialog->calls.clear();
    Event([](IClientKernelSink4& sink) { sink.OnMatchResult(2); });
    EXPECT_THAT(dialog->calls, ElementsAre("Prompt 恭喜您成功晋级! 3"));
    EXPECT_EQ(GetMatchInfo().GetRoundResult(), 2);

    dialog->calls.clear();
    for (std::int32_t code : {10, 6, 7, 0, -1})
        Event([code](IClientKernelSink4& sink) { sink.OnMatchSignUpResult(code); });
    EXPECT_THAT(dialog->calls, ElementsAre("Prompt 您不具备报名该比赛所需的所有道具. -1",
                                           "Prompt 您不具备报名该比赛所需的所有道具. -1", "TableReset", "SignupCount"));

    Event([](IClientKernelSink4& sink) { sink.OnMatchEliminateScore(-300); });
    EXPECT_EQ(static_cast<std::int32_t>(GetMatchInfo().GetMatchStatus().ruleValue), -300);

    dialog->calls.clear();
    const Bytes user = UserRecord(User("一等奖", 1));
    Event([user](IClientKernelSink4& sink) { sink.OnMatchRankInfo(user.data(), static_cast<std::uint32_t>(user.size())); });
    EXPECT_EQ(GetMatchInfo().GetMatchUserInfo().RewardText(), "一等奖");
    ASSERT_EQ(dialog->calls.size(), 1u);
    EXPECT_THAT(dialog->calls[0], HasSubstr("Reward "));

    Event([](IClientKernelSink4& sink) { sink.OnMatchOver(); });
    EXPECT_THAT(Chat(), HasSubstr("比赛已经结束"));
    EXPECT_EQ(GetMatchInfo().GetPlayerCount(), 0);
}

TEST_F(MatchEventsTest, TheMatchPanelPlacesItsBandsAndHidesTheChatTools)
{
    auto* view = dynamic_cast<CGameViewControl*>(panel);
    ASSERT_NE(view, nullptr);
    view->resize(246, 600);
    EXPECT_EQ(view->GetBand(CGameViewControl::BandMyScore).top(), 65);
    EXPECT_EQ(view->GetBand(CGameViewControl::BandRanking).top(), 192);
    const int infoBottom = view->GetBand(CGameViewControl::BandTitle).bottom();
    EXPECT_EQ(view->GetBand(CGameViewControl::BandRanking).bottom(), infoBottom);
    EXPECT_EQ(view->GetTeamList()->geometry().top(), infoBottom + 1);
    EXPECT_EQ(view->GetTeamList()->geometry().height(), 30);
    EXPECT_EQ(view->GetButton(CGameFrameControl::IdMatchDetail)->pos(), QPoint(170, 48));
    EXPECT_EQ(view->GetButton(CGameFrameControl::IdMatchReward)->pos(), QPoint(170, 197));
    for (int id : {CGameFrameControl::IdColor, CGameFrameControl::IdEmotion, CGameFrameControl::IdClear,
                   CGameFrameControl::IdSend, CGameFrameControl::IdTask})
        EXPECT_TRUE(view->GetButton(id)->isHidden()) << id;
    EXPECT_TRUE(view->GetChatInput()->isHidden());
    EXPECT_TRUE(view->GetChatTarget()->isHidden());

    // The area draws whatever the values, the most negative elimination score among them.
    Frame(801, FrameRecord(Config(80, "积分赛", 1)));
    MatchStatusBlock status;
    status.state = 3;
    status.ruleKind = 1;
    status.ruleValue = static_cast<std::uint32_t>(INT32_MIN);
    Status(status);
    const QImage drawn = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), QSize(246, 600));
    const std::string frame = g_GlobalOption.GetGameFolder() + "Images/Frame/";
    const auto picture = [&frame](const char* file) {
        return QImage(QString::fromStdString(frame + file)).convertToFormat(QImage::Format_ARGB32);
    };
    const QImage edge = picture("control_L.bmp");
    const QImage infoLeft = picture("../match/Match_InfoL.png");
    const QImage infoRight = picture("../match/Match_InfoR.png");
    const QImage yellow = picture("../match/Match_NumberYellow.png");
    const QImage grey = picture("../match/Match_NumberGray.png");
    const QImage separator = picture("../match/decollator.png");
    for (const QImage* each : {&edge, &infoLeft, &infoRight, &yellow, &grey, &separator})
        ASSERT_FALSE(each->isNull());
    const int left = edge.width();
    const int right = 246 - picture("control_R.bmp").width();

    // The information background: its left piece at the title band's corner, its right piece
    // ending at the right edge.
    EXPECT_EQ(drawn.pixel(left - 1 + 2, 1 + 2), infoLeft.pixel(2, 2));
    EXPECT_EQ(drawn.pixel(left - 1 + 2, 1 + 100), infoLeft.pixel(2, 100));
    EXPECT_EQ(drawn.pixel(right - infoRight.width() + 2, 1 + 100), infoRight.pixel(2, 100));

    // Digits: the opaque pixels of each 16-pixel cell of the strip, side by side from `x`.
    const auto digitsShown = [&drawn](const QImage& strip, std::vector<int> cells, int x, int y) {
        int wrong = 0;
        for (std::size_t index = 0; index < cells.size(); ++index)
            for (int row = 0; row < strip.height(); ++row)
                for (int column = 0; column < 16; ++column) {
                    const QRgb pixel = strip.pixel(cells[index] * 16 + column, row);
                    if (qAlpha(pixel) == 255 && drawn.pixel(x + 16 * static_cast<int>(index) + column, y + row) != pixel)
                        ++wrong;
                }
        return wrong;
    };
    // The own score, 0, centred at 125 in its band (65 down).
    EXPECT_EQ(digitsShown(yellow, {0}, left + 125 + 8 - 16, 65 + 7), 0);
    // The elimination score, its sign cell first: eleven cells centred at 125 (95 down).
    EXPECT_EQ(digitsShown(grey, {11, 2, 1, 4, 7, 4, 8, 3, 6, 4, 8}, left + 125 + 88 - 176, 95 + 7), 0);
    // The hands played, 0, from 120 in the rounds band (127 down), and the ranking's separator.
    EXPECT_EQ(digitsShown(yellow, {0}, left + 120, 127 + 22), 0);
    int separatorWrong = 0;
    for (int y = 0; y < separator.height(); ++y)
        for (int x = 0; x < separator.width(); ++x)
            if (qAlpha(separator.pixel(x, y)) == 255 && drawn.pixel(left + 110 + x, 192 + 15 + y) != separator.pixel(x, y))
                ++separatorWrong;
    EXPECT_EQ(separatorWrong, 0);

    // Texts: the match's name in white, centred in the title band; the labels in their colour
    // where their bands put them.
    const auto pixelsIn = [&drawn](const QRect& area, const std::function<bool(QColor)>& wanted) {
        std::vector<QPoint> found;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (wanted(drawn.pixelColor(x, y)))
                    found.emplace_back(x, y);
        return found;
    };
    const std::vector<QPoint> white =
        pixelsIn(QRect(QPoint(left + 1, 6), QPoint(right - 3, 35)), [](QColor c) { return c == Qt::white; });
    ASSERT_FALSE(white.empty());
    const auto [leftmost, rightmost] = std::minmax_element(
        white.begin(), white.end(), [](const QPoint& a, const QPoint& b) { return a.x() < b.x(); });
    EXPECT_NEAR((leftmost->x() + rightmost->x()) / 2.0, (left - 1 + right) / 2.0, 3.0);
    const auto labelColour = [](QColor c) {
        return std::abs(c.red() - 0xAE) <= 12 && std::abs(c.green() - 0xB9) <= 12 && std::abs(c.blue() - 0xBE) <= 12;
    };
    for (const int top : {65, 95, 127, 192})
        EXPECT_GE(pixelsIn(QRect(left + 10, top + 4, 48, 18), labelColour).size(), 20u) << "the label of the band at " << top;
    EXPECT_TRUE(pixelsIn(QRect(left + 60, 65 + 4, 40, 18), labelColour).empty()) << "nothing beside the own score's label";
}

// The chat tools stand in a row just below the chat in every room: in a match room the chat
// runs down to the panel's bottom, so no tool covers it (the screenshot button, the only one
// not hidden, goes below it).
TEST_F(MatchEventsTest, NoChatToolCoversTheChatInAMatchRoom)
{
    auto* view = dynamic_cast<CGameViewControl*>(panel);
    ASSERT_NE(view, nullptr);
    for (const QSize size : {QSize(246, 600), QSize(246, 700), QSize(246, 430)}) {
        view->resize(size);
        const QRect chat = view->GetChatViewControl()->geometry();
        ASSERT_EQ(chat.bottom() + 1, size.height()) << "the chat runs down to the panel's bottom";
        const QSize tool = view->GetButton(CGameFrameControl::IdColor)->size();
        const int row = chat.bottom() + 1 + 3;
        const std::pair<int, QPoint> tools[] = {
            {CGameFrameControl::IdColor, QPoint(10, row)},
            {CGameFrameControl::IdEmotion, QPoint(10 + tool.width(), row)},
            {CGameFrameControl::IdClear, QPoint(10 + 2 * tool.width(), row)},
            {CGameFrameControl::IdScreenshot, QPoint(10 + 3 * tool.width(), row)},
            {CGameFrameControl::IdSend, QPoint(195, row + tool.height())},
        };
        for (const auto& [id, at] : tools) {
            QPushButton* button = view->GetButton(id);
            EXPECT_EQ(button->pos(), at) << id << " at height " << size.height();
            EXPECT_FALSE(button->isVisibleTo(view) && button->geometry().intersects(chat))
                << id << " covers the chat at height " << size.height();
        }
        EXPECT_EQ(view->GetChatTarget()->geometry(), QRect(10, row + tool.height() + 2, 60, 20));
        EXPECT_EQ(view->GetChatInput()->geometry(), QRect(75, row + tool.height() + 2, 110, 20));
    }
}

// Between tables a match keeps its players; only a round-robin match starts the list again,
// with the own player alone.
TEST_F(MatchEventsTest, ResettingTheListKeepsTheMatchsPlayersOrTheOwnPlayerInARoundRobin)
{
    struct Case {
        std::uint32_t mode;
        std::vector<std::uint32_t> rows;
    };
    for (const Case& each : {Case{MatchConfig::ModeStaged, {7, 8, Me}}, Case{MatchConfig::ModeRoundRobin, {Me}}}) {
        Frame(801, FrameRecord(Config(90, "循环赛", each.mode)));
        feed->AddUser(Player(7, 1, 0));
        feed->AddUser(Player(8, 2, 0));
        Settle();
        panel->SetCurrentUser(7);
        panel->ResetUserList();
        std::vector<std::uint32_t> rows = panel->GetUserList()->RowOrder();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, each.rows) << each.mode;
        EXPECT_EQ(panel->GetCurrentUser(), 0u) << each.mode;
        feed->RemoveUser(7);
        feed->RemoveUser(8);
        Settle();
    }
}

// A staged match updates rows only while it runs, and an own player who is out sees only his own.
TEST_F(MatchEventsTest, RowsOfAStagedMatchFollowOnlyWhileItRunsAndTheOwnPlayerIsIn)
{
    struct Case {
        std::uint32_t mode;
        std::uint32_t state;
        std::uint32_t ownFlags;
        std::uint32_t updated;
        bool shown;
    };
    const Case cases[] = {
        {MatchConfig::ModeStaged, 1, 0, 7, false},
        {MatchConfig::ModeStaged, 4, 0, 7, false},
        {MatchConfig::ModeStaged, 2, 0, 7, true},
        {MatchConfig::ModeStaged, 3, 0, 7, true},
        {MatchConfig::ModeStaged, 0x103, 0, 7, true},
        {MatchConfig::ModeStaged, 3, 0x02, 7, false},
        {MatchConfig::ModeStaged, 3, 0x02, Me, true},
        {MatchConfig::ModeStaged, 3, 0x05, 7, true},
        {MatchConfig::ModeRoundRobin, 1, 0x02, 7, true},
    };
    feed->AddUser(Player(7, 1, 1));
    Settle();
    std::uint32_t rank = 10;
    for (const Case& each : cases) {
        Frame(801, FrameRecord(Config(91, "个人赛", each.mode)));
        MatchStatusBlock status;
        status.state = each.state;
        Status(status);
        KernelUserSetup me = Player(Me, 0, 0);
        me.matchStatusFlags = each.ownFlags;
        feed->UpdateUser(me, KernelUserEvent::Score);
        Settle();
        ++rank;
        KernelUserSetup updated = each.updated == Me ? me : Player(7, 1, 0);
        updated.matchRank = rank;
        const std::string before = RankCell(each.updated);
        feed->UpdateUser(updated, KernelUserEvent::Score);
        Settle();
        EXPECT_EQ(RankCell(each.updated), each.shown ? std::to_string(rank) : before)
            << "mode " << each.mode << " state " << each.state << " flags " << each.ownFlags << " user " << each.updated;
    }
}

TEST_F(MatchEventsTest, TheChosenChatColourIsKeptInTheUserConfiguration)
{
    g_GlobalOption.SetChatTextColor(0xF0E1D2);
    panel->SaveChatColor();
    EXPECT_EQ(platform::IniFile::GetString(g_GlobalOption.UserConfigFile(), "Color", "ChatTextColor", ""), "15786450");
}

// The rounds band of a knock-out match writes "已打      局" and draws the count into the gap:
// the count covers no part of the word after it, which shows whole (a Chinese character of the
// 16-pixel face is at least 14 pixels wide) right of the digits.
TEST_F(MatchEventsTest, TheHandsPlayedCountSitsInItsGapBetweenTheWords)
{
    auto* view = dynamic_cast<CGameViewControl*>(panel);
    ASSERT_NE(view, nullptr);
    view->resize(246, 600);
    Frame(801, FrameRecord(Config(80, "积分赛", 1)));
    MatchStatusBlock status;
    status.state = 3;
    status.ruleKind = 1;
    Status(status);
    const QImage drawn = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect& band = view->GetBand(CGameViewControl::BandRounds);
    int digitsEnd = -1;
    std::set<int> textColumns;
    for (int y = band.top() + 22; y < band.top() + 48; ++y) {
        for (int x = band.left(); x < band.right(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.blue() < 90)
                digitsEnd = std::max(digitsEnd, x);
            else if (pixel.red() > 180 && pixel.green() > 180 && pixel.blue() > 180)
                textColumns.insert(x);
        }
    }
    ASSERT_GE(digitsEnd, 0);
    const auto after = std::count_if(textColumns.begin(), textColumns.end(), [&](int x) { return x > digitsEnd + 1; });
    const int first = *textColumns.upper_bound(digitsEnd + 1);
    const int last = *textColumns.rbegin();
    EXPECT_GT(after, 0);
    EXPECT_GE(last - first + 1, 14) << "the word after the count starts at " << first << " and ends at " << last;
}
