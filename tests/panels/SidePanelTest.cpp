#include "app/CGameFrameApp.h"
#include "app/CGameFrameDlg.h"
#include "app/CGameFrameView.h"
#include "app/CGlobalOption.h"
#include "interfaces/ServerAttribute.h"
#include "platform/IniFile.h"
#include "panels/CChatView.h"
#include "panels/CGameFrameControl.h"
#include "panels/CPropertyDlg.h"
#include "panels/CSCEdit.h"
#include "panels/CTeamListView.h"
#include "panels/CUserListView.h"
#include "panels/IWebDialog.h"
#include "panels/UserListValues.h"
#include "skin/CSkinButton.h"
#include "skin/CSkinComboBox.h"
#include "skin/CSkinPicture.h"
#include "skin/CSkinScrollBar.h"
#include "skin/CUtilitFun.h"
#include "tests/app/ClientTestSupport.h"
#include "tests/support/ListCells.h"
#include "tests/support/OpenedAddresses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QKeyEvent>
#include <QMenu>
#include <QApplication>
#include <filesystem>
#include <optional>
#include <fstream>
#include <algorithm>
#include <cstdlib>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::uint32_t Me = 1000;

// The client with its side panel, fed through the kernel's test interface. The own user
// is 1000 at table 0, chair 0; the chat clock only moves when a test moves it.
class SidePanelTest : public StartedClientTest<CGameClientDlg> {
protected:
    void StartPanel(std::vector<std::string> switches = {})
    {
        switches.push_back("/UserID:1000");
        Start(switches);
        panel = dialog->GetFacePanel();
        ASSERT_NE(panel, nullptr);
        panel->SetClock([this] { return now; });
    }

    // The panel at its normal height with forty watchers of table 0 listed: more rows than
    // the player list shows.
    void StartPanelWithFortyWatchers()
    {
        StartPanel();
        panel->resize(246, 600);
        for (std::uint32_t id = 20; id < 60; ++id)
            feed->AddUser(User(id, 0, 3, 1));
        Settle();
    }

    static KernelUserSetup User(std::uint32_t id, std::uint16_t table, std::uint16_t chair, std::uint8_t lookon = 0)
    {
        KernelUserSetup setup;
        setup.userId = id;
        setup.nickname = "user" + std::to_string(id);
        setup.tableId = table;
        setup.chair = chair;
        setup.lookon = lookon;
        return setup;
    }

    KernelUserSetup Mine() const
    {
        KernelUserSetup me = User(Me, 0, 0);
        me.nickname = "Player";
        me.status = 2;
        return me;
    }

    void SetRoomFlags(std::uint32_t flags)
    {
        ServerAttribute room = dialog->GetServerAttribute();
        room.dwServerRule = flags;
        feed->SetServerAttribute(room);
        Settle();
    }

    std::vector<std::uint32_t> Rows() const { return panel->GetUserList()->RowOrder(); }

    std::vector<std::string> Targets() const
    {
        std::vector<std::string> entries;
        for (int entry = 0; entry < panel->GetChatTarget()->count(); ++entry)
            entries.push_back(panel->GetChatTarget()->itemText(entry).toStdString());
        return entries;
    }

    std::string Chat() const { return panel->GetChatViewControl()->toPlainText().toStdString(); }

    // The list's item and column index of a user's cell; null when either is missing.
    std::pair<QTreeWidgetItem*, int> CellOf(std::uint32_t userId, std::uint16_t columnId) const
    {
        CUserListView* list = panel->GetUserList();
        const UserListLayout layout = UserListLayoutFor(panel->GetServerType());
        const auto column = std::find_if(layout.columns.begin(), layout.columns.end(),
                                         [&](const ListColumn& each) { return each.id == columnId; });
        const int row = list->FindRow(userId);
        if (row < 0 || column == layout.columns.end())
            return {nullptr, -1};
        return {list->topLevelItem(row), static_cast<int>(column - layout.columns.begin())};
    }

    std::string Cell(std::uint32_t userId, std::uint16_t columnId) const
    {
        const auto [item, column] = CellOf(userId, columnId);
        return item != nullptr ? item->text(column).toStdString() : "<none>";
    }

    void Type(const QString& text)
    {
        panel->GetChatEdit()->setText(text);
        PressReturn(panel->GetChatEdit());
    }

    void PressReturn(QWidget* target)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        Settle();
    }

    std::size_t Logged(const std::string& prefix) const
    {
        const auto& log = feed->CallLog();
        return static_cast<std::size_t>(
            std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }

    CGameFrameControl* panel = nullptr;
    std::uint32_t now = 50'000;
};

// How far apart two pictures of one size are: the sum of their channels' differences.
long Distance(const QImage& a, const QImage& b)
{
    long sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(a.pixel(x, y)) - qRed(b.pixel(x, y)))
                 + std::abs(qGreen(a.pixel(x, y)) - qGreen(b.pixel(x, y)))
                 + std::abs(qBlue(a.pixel(x, y)) - qBlue(b.pixel(x, y)));
    return sum;
}

// The player list, the team list and the chat view scroll with bars painted from the game's
// own picture, not the platform's: the top of a vertical bar shows the game's up arrow (the
// first cell).
TEST_F(SidePanelTest, TheListsScrollWithTheGamesSkinnedBars)
{
    StartPanel();
    const auto firstCell = [](const std::filesystem::path& file) {
        return QImage(file.c_str()).copy(0, 0, 16, 16).convertToFormat(QImage::Format_RGB32);
    };
    const QImage game = firstCell(tree.GameFolder() / "Images/Frame/Scrollbar.bmp");
    const QImage platform = firstCell(tree.PlatformFolder() / "Res/Common/scrollbar/scrollbar.bmp");
    ASSERT_EQ(QImage((tree.GameFolder() / "Images/Frame/Scrollbar.bmp").c_str()).size(), QSize(176, 48))
        << "11 x 3 cells of 16 pixels";
    ASSERT_EQ(platform.size(), QSize(16, 16));
    const std::pair<const char*, QAbstractScrollArea*> areas[] = {{"player list", panel->GetUserList()},
                                                                  {"team list", panel->GetTeamList()},
                                                                  {"chat view", panel->GetChatViewControl()}};
    for (const auto& [name, area] : areas) {
        auto* vertical = dynamic_cast<CSkinScrollBar*>(area->verticalScrollBar());
        ASSERT_NE(vertical, nullptr) << name;
        EXPECT_NE(dynamic_cast<CSkinScrollBar*>(area->horizontalScrollBar()), nullptr) << name;
        vertical->resize(16, 120);
        const QImage drawn = vertical->grab(QRect(0, 0, 16, 16)).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.size(), QSize(16, 16)) << name;
        EXPECT_LT(Distance(drawn, game) * 2, Distance(drawn, platform)) << name << " draws its arrow from the game's picture";
    }
    // A chat longer than its view shows the skinned bar, inside the panel.
    for (int line = 0; line < 40; ++line)
        dialog->InsertSystemString("line");
    CChatView* chat = panel->GetChatViewControl();
    ASSERT_TRUE(WaitUntil([chat] { return !chat->IsWriting(); })) << "the chat's lines were never laid out";
    QScrollBar* bar = chat->verticalScrollBar();
    EXPECT_TRUE(bar->isVisibleTo(panel));
    EXPECT_GT(bar->maximum(), 0);
    const QRect inPanel(bar->mapTo(panel, QPoint(0, 0)), bar->size());
    EXPECT_TRUE(panel->rect().contains(inPanel)) << inPanel.x() << "," << inPanel.y() << " " << inPanel.width() << "x"
                                                 << inPanel.height() << " in " << panel->width() << "x" << panel->height();
}

// What the emotion button opens: the entries of the menu it shows; nothing when none opens.
std::optional<std::vector<std::string>> OpenedEmotionMenu(CGameFrameControl& panel)
{
    std::optional<std::vector<std::string>> offered;
    QTimer::singleShot(0, [&offered] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            offered.emplace();
            for (const QAction* action : menu->actions())
                offered->push_back(action->text().toStdString());
            menu->close();
        }
    });
    panel.GetButton(CGameFrameControl::IdEmotion)->click();
    QCoreApplication::processEvents();
    return offered;
}

// The picker names the emotions in Chinese, in the order of the platform's catalogue.
TEST_F(SidePanelTest, TheEmotionButtonOffersThePlatformsEmotions)
{
    StartPanel();
    const auto offered = OpenedEmotionMenu(*panel);
    ASSERT_TRUE(offered.has_value()) << "no menu opened";
    EXPECT_EQ(offered->size(), 16u) << "the faces of the platform's Res/Emotion/";
    EXPECT_THAT(*offered, testing::IsSupersetOf({"生气", "开心", "微笑", "担心"}));
    EXPECT_EQ(offered->front(), "生气");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Without any emotion no menu opens, so none waits for a click to close.
TEST_F(SidePanelTest, TheEmotionButtonOpensNoEmptyMenu)
{
    std::filesystem::remove_all(tree.PlatformFolder() / "Res/Emotion");
    std::filesystem::create_directories(tree.PlatformFolder() / "Res/Emotion");
    StartPanel();
    EXPECT_FALSE(OpenedEmotionMenu(*panel).has_value());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A player's chat line shows each emotion code as its picture from the platform's emotion
// folder, the text between them as it stands.
TEST_F(SidePanelTest, AChatLineShowsItsEmotionCodesAsPictures)
{
    StartPanel();
    IClientUserItem* eight = feed->AddUser(User(8, 0, 1));
    Settle();
    feed->QueueSinkEvent([eight](IClientKernelSink4& sink) { sink.OnUserChat(eight, nullptr, "/:smile你好/:happy", 0, -1); });
    Settle();
    QTextBlock line = panel->GetChatViewControl()->document()->lastBlock();
    while (line.isValid() && line.text().isEmpty())
        line = line.previous();
    ASSERT_TRUE(line.isValid());
    std::vector<std::string> pictures;
    std::string text;
    for (auto piece = line.begin(); !piece.atEnd(); ++piece) {
        const QTextFragment fragment = piece.fragment();
        if (fragment.charFormat().isImageFormat())
            pictures.push_back(std::filesystem::path(QUrl(fragment.charFormat().toImageFormat().name()).path().toStdString())
                                   .filename()
                                   .string());
        else
            text += fragment.text().toStdString();
    }
    EXPECT_THAT(pictures, ElementsAre("smile.png", "happy.png")) << "of the platform's Res/Emotion/";
    EXPECT_EQ(text, "[user8]说：你好");
}

TEST_F(SidePanelTest, UsersOfTheTableBecomeRowsAndChatTargetsOnce)
{
    StartPanel();
    IClientUserItem* seven = feed->AddUser(User(7, 0, 1));
    feed->AddUser(User(8, 0, 2));
    feed->AddUser(User(9, 0, 3));
    feed->AddUser(User(30, 5, 1));
    feed->AddUser(User(31, 0, 4, 1));
    Settle();
    EXPECT_EQ(Rows().front(), Me) << "the own row first";
    EXPECT_EQ(Rows().size(), 5u) << "not the user at another table";
    EXPECT_THAT(Targets(), ElementsAre("所有人", "user7", "user8", "user9", "user31"));
    EXPECT_EQ(dialog->GetGameView()->GetUserItem(dialog->SwitchViewChairID(1))->GetUserID(), 7u);

    feed->QueueSinkEvent([seven](IClientKernelSink4& sink) { sink.OnEventUserEnter(seven, 1, 0); });
    Settle();
    EXPECT_EQ(Targets().size(), 5u) << "a user entering again keeps one entry";

    panel->GetChatTarget()->setCurrentIndex(1);
    EXPECT_TRUE(feed->RemoveUser(7));
    EXPECT_TRUE(feed->RemoveUser(31));
    Settle();
    EXPECT_THAT(Targets(), ElementsAre("所有人", "user8", "user9"));
    EXPECT_EQ(panel->GetChatTarget()->currentIndex(), 0) << "the removed user was selected";
    EXPECT_EQ(panel->GetUserList()->FindRow(31), -1) << "chair 4 leaves the list too";
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(dialog->GetGameView()->GetUserItem(dialog->SwitchViewChairID(1)), nullptr);
}

TEST_F(SidePanelTest, RowsFollowStatusAndScoreEvenWhileTheListIsHidden)
{
    StartPanel();
    KernelUserSetup other = User(7, 0, 1);
    feed->AddUser(other);
    Settle();
    panel->GetUserList()->hide();
    other.score = {240, 3, 1, 0, 0, 0};
    other.status = US_PLAYING;
    feed->UpdateUser(other, KernelUserEvent::Score);
    Settle();
    EXPECT_EQ(Cell(7, ColumnScore), "240");
    EXPECT_EQ(Cell(7, ColumnWinRate), "75.00%");
    EXPECT_EQ(Rows(), (std::vector<std::uint32_t>{Me, 7}));
}

TEST_F(SidePanelTest, TheStatusPictureFollowsTheUsersStatus)
{
    StartPanel();
    const QImage strip((tree.PlatformFolder() / "Res/ListImage/USER_STATUS.bmp").c_str());
    ASSERT_FALSE(strip.isNull());
    KernelUserSetup other = User(7, 0, 1);
    feed->AddUser(other);
    Settle();
    auto picture = [&] {
        const auto [item, column] = CellOf(7, ColumnStatus);
        return item->icon(column).pixmap(16, 16).toImage();
    };
    EXPECT_TRUE(picture().isNull()) << "no picture for status 0";
    // The row's own picture follows the status too: the status byte minus 1.
    const auto ownPicture = [&] { return panel->GetUserList()->StatusImageAt(panel->GetUserList()->FindRow(7)); };
    EXPECT_EQ(ownPicture(), 0);
    const struct {
        std::uint8_t status;
        int cell;
        int own;
    } steps[] = {{3, 1, 2}, {US_PLAYING, 3, 4}, {2, 0, 1}, {US_PLAYING | US_OFFLINE_FLAG, 5, 20}};
    for (const auto& [status, cell, own] : steps) {
        other.status = status;
        feed->UpdateUser(other, KernelUserEvent::Status);
        Settle();
        const QImage shown = picture();
        ASSERT_FALSE(shown.isNull()) << int(status);
        EXPECT_EQ(shown.pixel(3, 8), strip.pixel(cell * 16 + 3, 8)) << int(status);
        EXPECT_EQ(ownPicture(), own) << int(status);
    }
}

// The face column shows a user's face by his face id, or his custom face when the platform's
// custom-face component has one for his key; 16 x 16 whatever the file's size.
TEST_F(SidePanelTest, TheFaceColumnShowsTheUsersFaceOrHisCustomFace)
{
    const std::filesystem::path platform = tree.PlatformFolder();
    std::filesystem::remove_all(platform / "Face");
    std::filesystem::create_directories(platform / "Face");
    const auto paint = [](const std::filesystem::path& file, Qt::GlobalColor color) {
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(color);
        ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    };
    paint(platform / "Face" / "3.png", Qt::red);
    paint(platform / "Face" / "4.png", Qt::blue);
    std::filesystem::create_directories(platform / "Config/Users");
    paint(platform / "Config/Users/mine.png", Qt::green);
    std::ofstream(platform / "Config/Users/CUSTOM_FACE_FILE.db") << "[CustomFace]\n77=mine.png\n";
    StartPanel();
    struct Case {
        std::uint32_t id;
        std::uint32_t faceId;
        std::uint32_t customFaceKey;
        QColor shown; // invalid: no picture
    };
    const Case cases[] = {
        {7, 3, 0, Qt::red},
        {8, 4, 77, Qt::green},
        {9, 4, 78, Qt::blue}, // a key the component does not know: the face id's picture
        {10, 12, 0, QColor()},
    };
    for (const Case& c : cases) {
        KernelUserSetup user = User(c.id, 0, static_cast<std::uint16_t>(c.id - 6));
        user.faceId = c.faceId;
        user.customFaceKey = c.customFaceKey;
        feed->AddUser(user);
    }
    Settle();
    for (const Case& c : cases) {
        const auto [item, column] = CellOf(c.id, ColumnFace);
        ASSERT_NE(item, nullptr) << c.id;
        const QList<QSize> sizes = item->icon(column).availableSizes();
        if (!c.shown.isValid()) {
            EXPECT_TRUE(sizes.isEmpty()) << c.id;
            continue;
        }
        ASSERT_EQ(sizes, QList<QSize>{QSize(16, 16)}) << c.id;
        EXPECT_EQ(item->icon(column).pixmap(16, 16).toImage().pixelColor(8, 8), c.shown) << c.id;
    }
}

// A picture shows only in a column wide enough for it, decided as the cells are drawn: the
// member level's when wider than 20, the status's and the face's when wider than 15.
TEST_F(SidePanelTest, PicturesShowOnlyInColumnsWideEnoughForThem)
{
    StartPanel();
    KernelUserSetup member = User(8, 0, 1);
    member.memberOrder = 3;
    member.status = US_PLAYING;
    feed->AddUser(member);
    Settle();
    CUserListView* list = panel->GetUserList();
    const int row = list->FindRow(8);
    ASSERT_GE(row, 0);
    const struct {
        std::uint16_t id;
        int width;
        bool shown;
    } cases[] = {
        {ColumnMemberLevel, 22, true}, {ColumnMemberLevel, 21, true}, {ColumnMemberLevel, 20, false},
        {ColumnStatus, 20, true},      {ColumnStatus, 16, true},      {ColumnStatus, 15, false},
        {ColumnFace, 20, true},        {ColumnFace, 16, true},        {ColumnFace, 15, false},
    };
    for (const auto& c : cases) {
        const int column = CellOf(8, c.id).second;
        list->setColumnWidth(column, c.width);
        EXPECT_EQ(testing_support::CellShowsPicture(*list, row, column), c.shown) << c.id << " at " << c.width;
    }
}

TEST_F(SidePanelTest, TheQuickPhrasesAreReadInOrderAndADamagedCountIsBounded)
{
    const std::string config = (tree.GameFolder() / "Config.ini").string();
    const std::pair<const char*, const char*> entries[] = {
        {"Count", "2000000000"}, {"Msg1", "快点吧"}, {"Msg999", "再见"}, {"Msg1000", "最后一句"}, {"Msg1001", "多余"}};
    for (const auto& [key, value] : entries)
        ASSERT_TRUE(platform::IniFile::WriteString(config, "ChatShortMessage", key, value));
    StartPanel();
    QComboBox* phrases = panel->GetChatInput();
    ASSERT_EQ(phrases->count(), 1000);
    EXPECT_EQ(phrases->itemText(0).toStdString(), "快点吧");
    EXPECT_EQ(phrases->itemText(998).toStdString(), "再见");
    EXPECT_EQ(phrases->itemText(999).toStdString(), "最后一句");
    EXPECT_TRUE(panel->GetChatEdit()->text().isEmpty());
}

TEST_F(SidePanelTest, ALineIsSentOncePerReturnAndComesBack)
{
    StartPanel();
    feed->AddUser(User(7, 0, 1));
    Settle();
    Type("hello");
    EXPECT_EQ(Logged("SendChatMessage 0 "), 1u);
    EXPECT_THAT(Chat(), HasSubstr("[Player]说：hello"));
    EXPECT_THAT(Chat(), testing::Not(HasSubstr("太快")));
    EXPECT_TRUE(panel->GetChatEdit()->text().isEmpty());

    now += 999;
    Type("again");
    EXPECT_THAT(Chat(), HasSubstr("温馨提示：对不起，您说话太快了，坐下来，泡杯茶休息会儿吧！"));
    EXPECT_EQ(panel->GetChatEdit()->text(), "again") << "the input keeps its text";
    now += 1;
    panel->SelectChatTarget(7);
    PressReturn(panel->GetChatEdit());
    EXPECT_EQ(Logged("SendChatMessage 7 "), 1u);
    EXPECT_THAT(Chat(), HasSubstr("[Player]对[user7]说：again"));
}

TEST_F(SidePanelTest, LengthsAndSlashesAreCountedInGbkBytes)
{
    StartPanel();
    const struct {
        QString text;
        bool sent;
    } cases[] = {
        {QString(50, QChar(0x4E2D)), true},
        {QString(51, QChar(0x4E2D)), false},
        {QString(100, 'a'), true},
        {QString(101, 'a'), false},
        {"a/b/c/d/e/f", true},
        {"a/b/c/d/e/f/g", false},
    };
    for (const auto& each : cases) {
        now += 1000;
        const std::size_t before = Logged("SendChatMessage");
        Type(each.text);
        EXPECT_EQ(Logged("SendChatMessage") - before, each.sent ? 1u : 0u) << each.text.toStdString();
        EXPECT_EQ(panel->GetChatEdit()->text().isEmpty(), each.sent) << "a dropped line stays in the input";
    }
}

TEST_F(SidePanelTest, AMutedUserOrARoomWithoutChatSendsNothing)
{
    StartPanel();
    KernelUserSetup me = Mine();
    me.chatRights = 0;
    feed->SetLocalUser(me);
    Type("hi");
    EXPECT_THAT(Chat(), HasSubstr("对不起,您被限制发言.如有疑问,请联系管理员!"));
    me.chatRights = CHAT_RIGHT_TALK;
    feed->SetLocalUser(me);
    SetRoomFlags(SERVER_RULE_REFUSE_CHAT);
    now += 1000;
    Type("hi");
    EXPECT_EQ(Logged("SendChatMessage"), 0u);
}

TEST_F(SidePanelTest, TheUserMenusCommandsReachTheKernel)
{
    StartPanel();
    KernelUserSetup me = Mine();
    me.memberOrder = 5;
    feed->SetLocalUser(me);
    KernelUserSetup watcher = User(7, 0, 0, 1);
    watcher.memberOrder = 1;
    feed->AddUser(watcher);
    Settle();
    ASSERT_FALSE(panel->UserMenuFor(7).empty());
    for (std::uint32_t command : {MenuAllowLookon, MenuKick, MenuNetSpeed})
        panel->OnUserMenuCommand(command);
    Settle();
    EXPECT_EQ(Logged("SetLookonRight 7 1"), 1u);
    EXPECT_EQ(Logged("KickUser 7"), 1u);
    EXPECT_EQ(Logged("TestNetSpeed 7"), 1u);
    EXPECT_THAT(Chat(), HasSubstr("[user7]网速正常,响应时间为:"));

    panel->UserMenuFor(Me);
    panel->OnUserMenuCommand(MenuNetSpeed);
    Settle();
    EXPECT_THAT(Chat(), HasSubstr("您的网速正常,响应时间为:"));

    me.memberOrder = MEMBER_ORDER_NONE;
    feed->SetLocalUser(me);
    app.answers = {IDYES};
    panel->UserMenuFor(7);
    panel->OnUserMenuCommand(MenuKick);
    EXPECT_EQ(app.boxTexts.back(), "非会员无法踢人,是否现在加入会员");
    EXPECT_EQ(Logged("OpenShop"), 1u);

    panel->GetButton(CGameFrameControl::IdTask)->click();
    EXPECT_EQ(Logged("ShowTaskPage"), 1u);
}

TEST_F(SidePanelTest, ALookOnLinkInAPlatformLineIsAnsweredThroughTheKernel)
{
    StartPanel();
    feed->AddUser(User(7, 0, 0, 1));
    IClientUserItem* eight = feed->AddUser(User(8, 0, 1));
    Settle();
    CChatView* view = panel->GetChatViewControl();
    const std::int32_t chatStart = view->TextLength();
    feed->QueueSinkEvent([eight](IClientKernelSink4& sink) {
        sink.OnUserChat(eight, nullptr, "Velmor://RequestLookon:7,1", 0, -1);
    });
    Settle();
    EXPECT_TRUE(dialog->ChatLinkAt(view->TextLength() - 3).empty()) << "a player cannot plant a platform link";
    EXPECT_GT(view->TextLength(), chatStart);

    const std::int32_t lineStart = view->TextLength();
    feed->QueueSinkEvent([](IClientKernelSink4& sink) {
        sink.OnSystemMessage(0x0001, "user7 asks to watch: Velmor://RequestLookon:7,1", 0);
    });
    Settle();
    const std::int32_t linkAt = lineStart + static_cast<std::int32_t>(QString("[系统消息]user7 asks to watch: ").size());
    EXPECT_EQ(dialog->ChatLinkAt(linkAt), "Velmor://RequestLookon:7,1");
    panel->OnChatLink(linkAt);
    EXPECT_EQ(Logged("SetLookonRight 7 1"), 1u);
    EXPECT_THAT(Chat(), HasSubstr("您允许了 user7 的旁观请求."));

    EXPECT_TRUE(panel->OnUrlCommand("velmor://requestlookon:8"));
    EXPECT_THAT(Chat(), HasSubstr("用户状态发生变化,命令已无效."));
    EXPECT_FALSE(panel->OnUrlCommand("Velmor://RequestLookon:"));
}

// The player list is the skinned list with the game's header pictures; its columns are
// fitted so that the panel's edge falls between two of them, and its rows take their colours
// from their places: the own row, then alternating, members' names in their colour.
TEST_F(SidePanelTest, ThePlayerListIsSkinnedAndFitsThePanel)
{
    StartPanel();
    KernelUserSetup member = User(8, 0, 1);
    member.memberOrder = 3;
    feed->AddUser(member);
    feed->AddUser(User(9, 0, 2));
    Settle();
    CUserListView* list = panel->GetUserList();
    EXPECT_EQ(list->header()->height(), 22) << "the height of Images/Frame/Header.bmp";

    const auto edgeFitsTheView = [list] {
        const int view = list->viewport()->width();
        int edge = 0;
        for (int column = 0; column < list->columnCount() && edge < view; ++column)
            edge += list->columnWidth(column);
        return view > 0 && edge == view;
    };
    EXPECT_TRUE(edgeFitsTheView());

    ASSERT_THAT(Rows(), ElementsAre(Me, 8u, 9u));
    const auto colors = [list](int row) {
        const ROWCOLOR* color = list->FindRowColor(row);
        return color != nullptr ? std::pair(color->background, color->text) : std::pair(0u, 0u);
    };
    // The game's panel gives the list its own colours: the own row, then alternating from
    // the even one; a member's name in blue, other texts black.
    EXPECT_EQ(colors(0), std::pair(0xD1D1A6u, 0x000000u));
    EXPECT_EQ(colors(1), std::pair(0xEFEFCEu, 0x0000FFu));
    EXPECT_EQ(colors(2), std::pair(0xFFFFFFu, 0x000000u));
    EXPECT_EQ(list->FindRowColor(3), nullptr);
    EXPECT_EQ(list->palette().color(QPalette::Highlight), QColor(0x92, 0xBD, 0xBD)) << "the selected row";
    EXPECT_EQ(list->palette().color(QPalette::HighlightedText), QColor(0, 0, 0));

    // Enough watchers for the vertical scroll bar: the view narrows and the columns follow.
    for (std::uint32_t id = 20; id < 60; ++id)
        feed->AddUser(User(id, 0, 3, 1));
    Settle();
    // The list lays its rows out in turns of its own after they arrive.
    ASSERT_TRUE(WaitUntil([list] { return list->verticalScrollBar()->isVisible(); }))
        << "no vertical scroll bar for 43 rows";
    EXPECT_TRUE(WaitUntil(edgeFitsTheView)) << "the columns do not end at the narrowed view's edge";
}

// Sends a mouse event of `type` at a point of `widget`.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held, Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A dragged thumb moves the rows by the pixels it stands for, the rows' whole height spread
// over the track the thumb travels; an arrow steps one row.
TEST_F(SidePanelTest, TheThumbMovesThePlayerListByPixels)
{
    StartPanelWithFortyWatchers();
    CUserListView* list = panel->GetUserList();
    auto* bar = dynamic_cast<CSkinScrollBar*>(list->verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    // 41 rows of 18 pixels, 72 of them shown between the header (22) and the horizontal bar
    // (16); the bar runs beside the header too.
    ASSERT_EQ(list->topLevelItemCount(), 41);
    ASSERT_EQ(list->viewport()->height(), 72);
    ASSERT_EQ(bar->height(), 94);
    EXPECT_EQ(bar->maximum(), 666);
    EXPECT_EQ(bar->pageStep(), 72);

    // A track of 94 − 2 × 16 = 62 pixels and a thumb of 12 at its top: 7 pixels down the
    // track are 7 × 666 / (62 − 12) = 93 pixels of rows.
    SendMouse(*bar, QEvent::MouseButtonPress, QPoint(8, 20), Qt::LeftButton, Qt::LeftButton);
    SendMouse(*bar, QEvent::MouseMove, QPoint(8, 27), Qt::LeftButton);
    SendMouse(*bar, QEvent::MouseButtonRelease, QPoint(8, 27), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(bar->value(), 93);
    EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).top(), -93);

    SendMouse(*bar, QEvent::MouseButtonPress, QPoint(8, 86), Qt::LeftButton, Qt::LeftButton);
    SendMouse(*bar, QEvent::MouseButtonRelease, QPoint(8, 86), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).top(), -111) << "one row further";
}

// The rows take no pointer moves: none follows the pointer, and a drag from one row to
// another leaves the pressed row selected.
TEST_F(SidePanelTest, ThePlayerListTakesNoPointerMoves)
{
    StartPanel();
    feed->AddUser(User(8, 0, 1));
    feed->AddUser(User(9, 0, 2));
    Settle();
    CUserListView* list = panel->GetUserList();
    std::vector<QModelIndex> entered;
    QObject::connect(list, &QAbstractItemView::entered, [&entered](const QModelIndex& index) { entered.push_back(index); });
    QWidget& rows = *list->viewport();
    // In the name column, inside the view.
    const QPoint first(80, list->visualItemRect(list->topLevelItem(0)).center().y());
    const QPoint third(80, list->visualItemRect(list->topLevelItem(2)).center().y());

    SendMouse(rows, QEvent::MouseMove, third, Qt::NoButton);
    QHoverEvent hover(QEvent::HoverMove, QPointF(third), QPointF(rows.mapToGlobal(third)), QPointF(first));
    QApplication::sendEvent(&rows, &hover);
    SendMouse(rows, QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::LeftButton);
    SendMouse(rows, QEvent::MouseMove, third, Qt::LeftButton);
    SendMouse(rows, QEvent::MouseButtonRelease, third, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_EQ(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(0)});
}

// The user of a list row, 0 for none.
std::uint32_t UserOf(const QTreeWidgetItem* row)
{
    return row != nullptr ? row->data(0, Qt::UserRole).toUInt() : 0;
}

// Scores arriving re-sort the list: a row clicked before keeps its selection and stays the
// current row, and the rows stay scrolled as they were, while the sort moves rows around it.
TEST_F(SidePanelTest, ASortKeepsTheSelectedRowTheCurrentRowAndTheScrollPosition)
{
    StartPanelWithFortyWatchers();
    CUserListView* list = panel->GetUserList();
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_EQ(Rows().size(), 41u);
    ASSERT_GT(bar->maximum(), 330);
    bar->setValue(330);
    // The row of user 40, in view: the own row and the watchers 20 to 39 stand above it.
    QTreeWidgetItem* clicked = list->topLevelItem(21);
    ASSERT_EQ(UserOf(clicked), 40u);
    // In the name column, inside the view.
    const QPoint at(80, list->visualItemRect(clicked).center().y());
    ASSERT_TRUE(list->viewport()->rect().contains(at)) << at.y();
    SendMouse(*list->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(*list->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(UserOf(list->currentItem()), 40u);
    ASSERT_EQ(panel->GetCurrentUser(), 40u);

    // User 50 becomes a member: the member level sorts him to the top of the watchers, above
    // the clicked row.
    KernelUserSetup member = User(50, 0, 3, 1);
    member.memberOrder = 2;
    feed->UpdateUser(member, KernelUserEvent::Score);
    Settle();
    ASSERT_EQ(Rows()[1], 50u) << "the sort moved a row across the clicked one";
    ASSERT_EQ(list->FindRow(40), 22);
    EXPECT_EQ(UserOf(list->currentItem()), 40u);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(UserOf(list->selectedItems().front()), 40u);
    EXPECT_EQ(bar->value(), 330);
    EXPECT_EQ(panel->GetCurrentUser(), 40u);
}

// A web address in any line opens through the one opener; a platform link that is no
// look-on answer opens nothing.
TEST_F(SidePanelTest, ChatLinksOpenOnlyWebAddressesThroughTheOpener)
{
    StartPanel();
    testing_support::OpenedAddresses browser;
    IClientUserItem* eight = feed->AddUser(User(8, 0, 1));
    Settle();
    CChatView* view = panel->GetChatViewControl();
    const auto linkAtEndOf = [&](const char* link) { return view->TextLength() - QString(link).size(); };
    feed->QueueSinkEvent([eight](IClientKernelSink4& sink) { sink.OnUserChat(eight, nullptr, "see https://example.org/a", 0, -1); });
    Settle();
    panel->OnChatLink(linkAtEndOf("https://example.org/a"));
    feed->QueueSinkEvent([](IClientKernelSink4& sink) { sink.OnSystemMessage(0x0001, "open Velmor://CloseMyself", 0); });
    Settle();
    panel->OnChatLink(linkAtEndOf("Velmor://CloseMyself"));
    panel->OnChatLink(0);
    EXPECT_THAT(browser.opened, ElementsAre("https://example.org/a"));
}

// A long chat drops its oldest lines: a link written since still opens at the position it
// was written at, one that went with its line opens nothing.
TEST_F(SidePanelTest, ChatLinksStillAnswerAfterTheOldestLinesWent)
{
    StartPanel();
    testing_support::OpenedAddresses browser;
    CChatView* view = panel->GetChatViewControl();
    // "[系统消息]see " stands before the address: 10 characters.
    const std::int32_t oldLink = view->TextLength() + 10;
    dialog->InsertSystemString("see http://old.example");
    for (int line = 0; line < CChatView::KeptLines; ++line)
        dialog->InsertSystemString("line");
    const std::int32_t newLink = view->TextLength() + 10;
    dialog->InsertSystemString("see http://new.example");
    for (int line = 0; line < CChatView::DropStep; ++line)
        dialog->InsertSystemString("line");
    ASSERT_TRUE(WaitUntil([view] { return !view->IsWriting(); })) << "the chat's lines were never laid out";
    ASSERT_GT(view->FirstPosition(), oldLink) << "the oldest lines went";
    ASSERT_LT(view->FirstPosition(), newLink);

    panel->OnChatLink(oldLink);
    panel->OnChatLink(newLink + 17);
    EXPECT_THAT(browser.opened, ElementsAre("http://new.example"));
}

// The chat view is rendered by itself onto the clipboard; a cancelled file dialog writes
// nothing and says nothing.
TEST_F(SidePanelTest, TheChatScreenshotGoesToTheClipboard)
{
    StartPanel();
    QApplication::clipboard()->clear();
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    panel->GetButton(CGameFrameControl::IdScreenshot)->click();
    Settle();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), panel->GetChatViewControl()->size());
    EXPECT_THAT(Chat(), HasSubstr("聊天截屏已保存到剪贴板"));
    EXPECT_THAT(Chat(), testing::Not(HasSubstr("聊天截屏已保存到文件")));
}

TEST_F(SidePanelTest, AChatNameIsCutOnAWholeCharacter)
{
    StartPanel();
    KernelUserSetup longName = User(7, 0, 1);
    longName.nickname = "名字很长的玩家名字很长的玩家名字很长的玩家";
    IClientUserItem* talker = feed->AddUser(longName);
    feed->QueueSinkEvent([talker](IClientKernelSink4& sink) { sink.OnUserChat(talker, nullptr, "hi", 0, -1); });
    Settle();
    EXPECT_THAT(Chat(), HasSubstr("[名字很长的玩家名字很]说：hi")) << "ten characters fill 30 of the 31 bytes";
}

TEST_F(SidePanelTest, SystemActivityAndBoxLines)
{
    StartPanel();
    const struct {
        std::uint16_t flags;
        const char* text;
        const char* shown;
        bool box;
    } cases[] = {
        {0x0001, "sys", "[系统消息]sys", false},
        {0x0801, "act", "[活动]act", false},
        {0x0901, "both", "[系统消息]both", false},
        {0x0003, "boxed", "[系统消息]boxed", true},
        {0x0002, "boxonly", nullptr, true},
    };
    for (const auto& each : cases) {
        const std::size_t boxes = app.boxTexts.size();
        feed->QueueSinkEvent([&](IClientKernelSink4& sink) { sink.OnSystemMessage(each.flags, each.text, 0); });
        Settle();
        if (each.shown != nullptr)
            EXPECT_THAT(Chat(), HasSubstr(each.shown));
        else
            EXPECT_THAT(Chat(), testing::Not(HasSubstr(each.text)));
        EXPECT_EQ(app.boxTexts.size() - boxes, each.box ? 1u : 0u) << each.text;
    }
}

TEST_F(SidePanelTest, KicksOfOthersAreLinesAndTheOwnKickClosesTheWindowInOrder)
{
    StartPanel();
    feed->AddUser(User(7, 0, 1));
    Settle();
    feed->QueueSinkEvent([](IClientKernelSink4& sink) {
        sink.OnKickedOut(7, "boss", 0);
        sink.OnKickedOut(12345, "boss", 0);
    });
    Settle();
    EXPECT_THAT(Chat(), HasSubstr("用户user7被boss踢出了游戏"));
    EXPECT_THAT(Chat(), testing::Not(HasSubstr("12345")));

    feed->QueueSinkEvent([](IClientKernelSink4& sink) { sink.OnKickedOut(Me, "boss", 1); });
    RunEventsFor(50);
    EXPECT_EQ(app.boxTexts.back(), "你被GM踢出了游戏");
    EXPECT_TRUE(dialog->IsCloseFlagSet());
    EXPECT_FALSE(dialog->IsWindowAlive()) << "closed through the orderly shut-down";
    ReleaseFeed();
}

TEST_F(SidePanelTest, TheMatchRoomListsTheWholeMatchAndKeepsItsButtons)
{
    StartPanel({"/ServerType:4"});
    EXPECT_EQ(panel->GetServerType(), SERVER_TYPE_MATCH);
    EXPECT_EQ(dialog->GetServerType(), SERVER_TYPE_MATCH) << "the kernel read the same rule";
    KernelUserSetup elsewhere = User(30, 5, 1);
    elsewhere.matchRank = 2;
    feed->AddUser(elsewhere);
    Settle();
    EXPECT_NE(panel->GetUserList()->FindRow(30), -1);
    EXPECT_EQ(Cell(30, ColumnMatchRank), "2");
    // The rank column's header is aligned left; every cell's text stays centred.
    const QTreeWidgetItem* header = panel->GetUserList()->headerItem();
    EXPECT_EQ(header->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(header->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const auto [rankRow, rankColumn] = CellOf(30, ColumnMatchRank);
    EXPECT_EQ(rankRow->textAlignment(rankColumn) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_FALSE(panel->GetButton(CGameFrameControl::IdMatchReward)->isHidden());
    EXPECT_FALSE(panel->GetButton(CGameFrameControl::IdMatchDetail)->isHidden());
    EXPECT_FALSE(dialog->AllowUserCommand(dialog->GetUserItemByChair(0)));
    EXPECT_TRUE(dialog->AllowUserCommand(feed->AddUser(User(31, 0, 1))));
}

TEST_F(SidePanelTest, OtherRoomsHideTheMatchButtons)
{
    StartPanel({"/ServerType:2"});
    EXPECT_EQ(panel->GetServerType(), SERVER_TYPE_GOLD_EGGS);
    EXPECT_TRUE(panel->GetButton(CGameFrameControl::IdMatchReward)->isHidden());
    EXPECT_TRUE(panel->GetButton(CGameFrameControl::IdMatchDetail)->isHidden());
    EXPECT_TRUE(dialog->AllowUserCommand(dialog->GetUserItemByChair(0)));
}

// Outside match rooms the panel stacks the side page, the players, the prop bar's place and
// the chat between its top and bottom pictures, the chat tools in the bottom picture.
TEST_F(SidePanelTest, APointsRoomStacksThePanelBetweenItsSkinPictures)
{
    StartPanel({"/ServerType:0"});
    ASSERT_EQ(panel->GetServerType(), SERVER_TYPE_POINTS);
    panel->resize(246, 600);
    Settle();
    EXPECT_EQ(panel->GetUserList()->geometry(), QRect(4, 141, 238, 110));
    // Below the prop bar's place, as high as its 66-pixel background.
    EXPECT_EQ(panel->GetChatViewControl()->geometry(), QRect(0, 317, 246, 227));
    const std::pair<int, QPoint> tools[] = {
        {CGameFrameControl::IdColor, QPoint(10, 547)},      {CGameFrameControl::IdEmotion, QPoint(32, 547)},
        {CGameFrameControl::IdClear, QPoint(54, 547)},      {CGameFrameControl::IdScreenshot, QPoint(76, 547)},
        {CGameFrameControl::IdSend, QPoint(195, 569)},
    };
    for (const auto& [id, at] : tools)
        EXPECT_EQ(panel->GetButton(id)->pos(), at) << id;
    EXPECT_EQ(panel->GetChatTarget()->geometry(), QRect(10, 571, 60, 20));
    EXPECT_EQ(panel->GetChatInput()->geometry(), QRect(75, 571, 110, 20));

    // The prop bar lies in its place with its background; the bottom picture lies below the
    // chat.
    const QImage drawn = panel->grab().toImage();
    const std::string frame = g_GlobalOption.GetGameFolder() + "Images/Frame/";
    const QImage propBack(QString::fromStdString(frame + "control_PropBack.bmp"));
    const QImage bottom(QString::fromStdString(frame + "control_Bottom.bmp"));
    ASSERT_FALSE(propBack.isNull());
    ASSERT_FALSE(bottom.isNull());
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3 && std::abs(qBlue(a) - qBlue(b)) <= 3;
    };
    ASSERT_NE(panel->GetPropBar(), nullptr);
    EXPECT_EQ(panel->GetPropBar()->geometry(), QRect(4, 251, 238, propBack.height()));
    EXPECT_TRUE(near(drawn.pixel(150, 251 + 18), propBack.pixel(146, 18)));
    EXPECT_TRUE(near(drawn.pixel(150, 544 + 50), bottom.pixel(150, 50)));
}

// The chat tools show the strips of the game folder's Images/Frame/ (three states, one cell
// shown) in place of their tips' letters, each whole inside the panel; the chat input and the
// chat target drop from the game's arrow, its magenta transparent.
TEST_F(SidePanelTest, TheChatToolsShowTheGamesPictures)
{
    StartPanel({"/ServerType:0"});
    const std::string frame = g_GlobalOption.GetGameFolder() + "Images/Frame/";
    // Inside the panel as the window places it, left of its right edge picture.
    const QRect inside = panel->rect().adjusted(0, 0, -QImage(QString::fromStdString(frame + "control_R.bmp")).width(), 0);
    ASSERT_GT(inside.width(), 200);
    const struct {
        int id;
        const char* strip;
        QSize cell;
    } tools[] = {
        {CGameFrameControl::IdColor, "control_bt_SetFont.bmp", {22, 22}},
        {CGameFrameControl::IdEmotion, "control_bt_Expression.bmp", {22, 22}},
        {CGameFrameControl::IdClear, "control_bt_CleanScreen.bmp", {22, 22}},
        {CGameFrameControl::IdScreenshot, "control_bt_PrintScreen.bmp", {22, 22}},
        {CGameFrameControl::IdSend, "control_bt_SendChat.bmp", {38, 24}},
        {CGameFrameControl::IdTask, "control_bt_Task.bmp", {48, 22}},
    };
    for (const auto& tool : tools) {
        auto* button = static_cast<CSkinButton*>(panel->GetButton(tool.id));
        const QImage strip(QString::fromStdString(frame + tool.strip));
        ASSERT_EQ(strip.size(), QSize(tool.cell.width() * 3, tool.cell.height())) << tool.strip;
        ASSERT_TRUE(IsPictureLoaded(button->ButtonImage())) << tool.strip;
        EXPECT_EQ(button->ButtonImage()->Image().convertToFormat(QImage::Format_RGB32), strip.convertToFormat(QImage::Format_RGB32))
            << tool.strip;
        EXPECT_EQ(button->size(), tool.cell) << tool.strip;
        EXPECT_TRUE(button->text().isEmpty()) << tool.strip << " shows its picture, not a letter";
        if (!button->isHidden()) {
            EXPECT_TRUE(inside.contains(button->geometry())) << tool.strip << " lies whole inside the panel";
        }
    }
    const CSkinPicture* arrow = CUtilitFun::GetCachedImage(frame + "arrow.png", CUtilitFun::FormatPng);
    ASSERT_TRUE(IsPictureLoaded(arrow));
    EXPECT_EQ(arrow->Image().pixelColor(0, 0), QColor(255, 0, 255)) << "the arrow's corner is the magenta key";
    for (QComboBox* combo : {panel->GetChatInput(), panel->GetChatTarget()}) {
        const CSkinPicture* drop = static_cast<CSkinComboBox*>(combo)->DropButtonImage();
        EXPECT_EQ(drop, arrow);
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->Drawable().pixelColor(0, 0).alpha(), 0);
    }
}

// The side page's browser engine would delay the table: the game makes its side web view once
// the table's first frame is shown, and only when the options name a side page (its
// placeholders filled).
std::vector<std::pair<bool, std::string>>& MadeSideViews()
{
    static std::vector<std::pair<bool, std::string>> made;
    return made;
}

class RecordedSideView final : public IWebView {
public:
    explicit RecordedSideView(QWidget* parent) : widget_(parent) {}
    QWidget& Widget() override { return widget_; }
    void Navigate(const std::string& address) override { MadeSideViews().back().second = address; }

private:
    QWidget widget_;
};

// Notes whether the table had shown a frame when the view was made.
std::unique_ptr<IWebView> MakeRecordedSideView(QWidget* parent, platform::MessagePort*)
{
    const CGameFrameDlg* main = CGameFrameApp::GetApp()->GetMainDialog();
    MadeSideViews().emplace_back(main->GetGameView()->HasShownFirstFrame(), "");
    return std::make_unique<RecordedSideView>(parent);
}

class SideViewTest : public SidePanelTest {
protected:
    void TearDown() override
    {
        SidePanelTest::TearDown();
        SetWebViewFactory(nullptr);
    }

    // Starts the client with the side page in Config.ini until the table has shown a frame.
    void StartWithSidePage(const char* sidePage)
    {
        ASSERT_TRUE(platform::IniFile::WriteString((tree.GameFolder() / "Config.ini").string(), "Urls", "Adv1Url", sidePage));
        MadeSideViews().clear();
        SetWebViewFactory(&MakeRecordedSideView);
        StartPanel();
        ASSERT_TRUE(WaitUntil([&] { return dialog->GetGameView()->HasShownFirstFrame(); })) << "the table showed no frame";
    }
};

// Its place then shows the panel's own background: the top picture running on down.
TEST_F(SideViewTest, WithoutASidePageNoWebViewIsMade)
{
    StartWithSidePage("");
    EXPECT_TRUE(MadeSideViews().empty());
    EXPECT_EQ(panel->GetWebView(), nullptr);
    panel->resize(246, 600);
    Settle();
    const QImage top(QString::fromStdString(g_GlobalOption.GetGameFolder() + "Images/Frame/control_Top.bmp"));
    ASSERT_EQ(top.height(), 6);
    const QImage drawn = panel->grab().toImage();
    for (const QPoint at : {QPoint(20, 6), QPoint(120, 70), QPoint(220, 140)})
        EXPECT_EQ(drawn.pixelColor(at), top.pixelColor(at.x(), 5)) << at.x() << "," << at.y();
}

TEST_F(SideViewTest, TheSidePagesViewIsMadeAfterTheTablesFirstFrame)
{
    StartWithSidePage("https://side.example/p?g=$GameId$");
    ASSERT_EQ(MadeSideViews().size(), 1u);
    EXPECT_TRUE(MadeSideViews().front().first) << "made before the table's first frame";
    EXPECT_EQ(MadeSideViews().front().second, "https://side.example/p?g=" + std::to_string(dialog->GetGameId()));
    ASSERT_NE(panel->GetWebView(), nullptr);
    EXPECT_EQ(panel->GetWebView()->Widget().parentWidget(), panel);
}

// The client against the table its kernel hosts: the local user on auto-play, the computer
// players without thinking time.
class SidePanelAtTheLocalTable : public SidePanelTest {
protected:
    void SetUp() override
    {
        unsetenv("MARDLE_KERNEL_EVENTS");
        setenv("MARDLE_AUTOPLAY", "1", 1);
        setenv("MARDLE_TABLE_THINK_MS", "0", 1);
        setenv("MARDLE_TABLE_SEED", "5", 1);
    }

    void TearDown() override
    {
        SidePanelTest::TearDown();
        setenv("MARDLE_KERNEL_EVENTS", "feed", 1);
        unsetenv("MARDLE_AUTOPLAY");
        unsetenv("MARDLE_TABLE_THINK_MS");
        unsetenv("MARDLE_TABLE_SEED");
    }
};

TEST_F(SidePanelAtTheLocalTable, FourRowsFollowTheHandAndChatComesBack)
{
    StartPanel();
    IClientUserItem* me = dialog->GetUserItemByChair(dialog->GetMeChairID());
    ASSERT_NE(me, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return TotalGames(*me->GetUserScore()) > 0; })) << "no hand settled";

    ASSERT_EQ(Rows().size(), 4u);
    EXPECT_EQ(Rows().front(), me->GetUserID());
    EXPECT_THAT(Targets(), ElementsAre("所有人", "电脑甲", "电脑乙", "电脑丙"));
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        IClientUserItem* user = dialog->GetUserItemByChair(chair);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(Cell(user->GetUserID(), ColumnScore), std::to_string(user->GetUserScore()->lScore));
        EXPECT_EQ(Cell(user->GetUserID(), ColumnTotalGames), std::to_string(TotalGames(*user->GetUserScore())));
    }

    Type("大家好");
    now += 1000;
    ASSERT_TRUE(panel->SelectChatTarget(9001));
    Type("psst");
    panel->UserMenuFor(9001);
    panel->OnUserMenuCommand(MenuNetSpeed);
    ASSERT_TRUE(WaitUntil([&] { return Chat().find("响应时间为") != std::string::npos; }));
    EXPECT_THAT(Chat(), HasSubstr("[Player]说：大家好"));
    EXPECT_THAT(Chat(), HasSubstr("[Player]对[电脑甲]说：psst"));
    EXPECT_THAT(Chat(), HasSubstr("[电脑甲]网速正常,响应时间为:"));
}

} // namespace
