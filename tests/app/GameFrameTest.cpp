#include "tests/app/ClientTestSupport.h"

#include "game/FrameTitle.h"
#include "panels/CGameFrameControl.h"
#include "skin/CSkinButton.h"
#include "view/CTableModeFlags.h"
#include "view/ViewMessageCodes.h"
#include "platform/OpenUrlInBrowser.h"
#include "cl/CL_InputEvent.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImageReader>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstring>
#include <functional>

namespace {

ServerAttribute Room(const char* server, const char* room, const char* kind = "", std::uint32_t rule = 0)
{
    ServerAttribute record{};
    std::strncpy(record.szServerName, server, sizeof record.szServerName);
    std::strncpy(record.szRoomName, room, sizeof record.szRoomName);
    std::strncpy(record.szKindName, kind, sizeof record.szKindName);
    record.dwServerRule = rule;
    return record;
}

TEST(FrameTitleTest, TitleFromTheRoomRecordAndTheLocalSeat)
{
    const FrameTitle::LocalSeat nobody;
    const FrameTitle::LocalSeat seated{true, MEMBER_ORDER_NONE, 7};
    const FrameTitle::LocalSeat privileged{true, MEMBER_ORDER_PRIVILEGED, 0};
    const FrameTitle::LocalSeat standing{true, MEMBER_ORDER_NONE, 0xFFFF};
    const struct {
        ServerAttribute room;
        FrameTitle::LocalSeat seat;
        const char* title;
    } cases[] = {
        {Room("玛朵", "欢乐一区"), nobody, "玛朵 - 欢乐一区"},
        {Room("玛朵", "欢乐一区", "新手场"), nobody, "玛朵 - 新手场 - 欢乐一区"},
        {Room("玛朵", "欢乐一区"), seated, "玛朵 - 欢乐一区 - 第 8 桌"},
        {Room("玛朵", "欢乐一区"), standing, "玛朵 - 欢乐一区"},
        {Room("玛朵", "欢乐一区", "", SERVER_RULE_HIDE_USER_VALUES), seated, "玛朵 - 欢乐一区"},
        {Room("玛朵", "欢乐一区", "", SERVER_RULE_HIDE_USER_VALUES), privileged, "玛朵 - 欢乐一区 - 第 1 桌"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(FrameTitle::Build(each.room, each.seat), each.title);
}

// A peer may fill a text field to its last byte: the title takes the field and no more.
TEST(FrameTitleTest, TextsFillingTheirFieldsAreReadWithinThem)
{
    ServerAttribute room{};
    std::memset(room.szServerName, 'S', sizeof room.szServerName);
    std::memset(room.szRoomName, 'R', sizeof room.szRoomName);
    std::memset(room.szKindName, 'K', sizeof room.szKindName);
    const std::string title = FrameTitle::Build(room, {});
    EXPECT_EQ(title, std::string(32, 'S') + " - " + std::string(64, 'K') + " - " + std::string(32, 'R'));
}

TEST(FramePanesTest, ViewAndSidePanelInsideTheBorder)
{
    const CGameFrameDlg::FrameBands bands{34, 14, 8, 8};
    const struct {
        QSize size;
        int column;
        QRect view;
        QRect panel;
    } cases[] = {
        {{1024, 738}, 1024 - 246, {8, 34, 770, 690}, {778, 34, 238, 690}},
        {{1000, 700}, 750, {8, 34, 742, 652}, {750, 34, 242, 652}},
        // Replay mode: the column at the full width ends the view at the right border.
        {{1024, 738}, 1024, {8, 34, 1008, 690}, {1024, 34, 0, 690}},
        {{1024, 738}, 1020, {8, 34, 1008, 690}, {1020, 34, 0, 690}},
        {{10, 40}, -236, {8, 34, 1, 1}, {-236, 34, 238, 1}},
    };
    for (const auto& each : cases) {
        const CGameFrameDlg::FramePanes panes = CGameFrameDlg::PanesOf(each.size, bands, each.column);
        EXPECT_EQ(panes.view, each.view) << each.size.width() << " " << each.column;
        EXPECT_EQ(panes.panel, each.panel) << each.size.width() << " " << each.column;
    }
}

// The frame's pictures, by the names its own tables give, in both the platform's and the
// game's frame folders: border pieces, caption strips of five cells, the game's extras.
TEST(FramePicturesStagedTest, EveryFramePictureTheCodeNamesIsStaged)
{
    const testing_support::StagedTree tree;
    const auto cells = [](const std::filesystem::path& path) {
        return QImageReader(QString::fromStdString(path.string())).size();
    };
    for (const auto& folder : {tree.PlatformFolder() / "Res" / "CardFrame", tree.GameFolder() / "Images" / "Frame"}) {
        for (const char* file : CGameFrameDlg::BorderPictureFiles)
            EXPECT_TRUE(cells(folder / file).isValid()) << folder / file;
        for (const auto& [id, file] : CGameFrameDlg::CaptionPictureFiles) {
            const QSize size = cells(folder / file);
            EXPECT_TRUE(size.isValid() && size.width() % 5 == 0) << folder / file << " " << id;
        }
    }
    const auto game = tree.GameFolder() / "Images" / "Frame";
    for (const char* file : {CGameClientDlg::ComplaintPicture, CGameClientDlg::SaveRecordPicture}) {
        const QSize size = cells(game / file);
        EXPECT_TRUE(size.isValid() && size.width() % 5 == 0) << file;
    }
    EXPECT_TRUE(cells(game / CGameClientDlg::LogoPicture).isValid());
}

class GameFrameTest : public StartedClientTest<RecordingDlg> {
protected:
    QPoint ButtonAt(int id)
    {
        QWidget* button = id >= CGameClientDlg::IdComplaint ? dialog->GetTableFrameButton(id)
                                                             : dialog->GetCaptionButton(id);
        return button != nullptr ? button->pos() : QPoint(-1, -1);
    }

    void Mouse(QEvent::Type type, QPoint point, Qt::MouseButtons held = Qt::LeftButton)
    {
        QMouseEvent event(type, point, dialog->mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(dialog, &event);
    }

    bool Shown(int id) { return dialog->GetCaptionButton(id)->isVisibleTo(dialog); }

    // The points inside the window's shape that nothing paints, where the window's own
    // background (Qt's default grey) would show: the frame, the table and the side panel
    // together leave none. The window is rendered over a colour no picture holds, without
    // its background.
    std::vector<QPoint> UnpaintedPoints()
    {
        const QRgb unpainted = qRgb(1, 254, 3);
        QImage image(dialog->size(), QImage::Format_RGB32);
        image.fill(unpainted);
        dialog->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRegion shape = dialog->mask().isEmpty() ? QRegion(dialog->rect()) : dialog->mask();
        std::vector<QPoint> points;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == unpainted && shape.contains(QPoint(x, y)))
                    points.emplace_back(x, y);
            }
        }
        return points;
    }

    // Sizes the window for the normal and the big table in turn and expects every pixel of
    // it painted, with the layout file the size calls for.
    void ExpectEveryPixelPainted(const char* layout, const char* normalLayout, const char* bigLayout)
    {
        const struct {
            QSize size;
            const char* layoutFile;
        } sizes[] = {{{1024, 738}, normalLayout}, {{1440, 838}, bigLayout}};
        for (const auto& each : sizes) {
            dialog->resize(each.size);
            ASSERT_TRUE(WaitUntil([&] { return dialog->size() == each.size; }, 10000))
                << layout << ": the window did not take the size " << each.size.width() << "x" << each.size.height();
            EXPECT_EQ(dialog->GetView().GetLayoutFile(), each.layoutFile) << layout;
            const std::vector<QPoint> unpainted = UnpaintedPoints();
            EXPECT_TRUE(unpainted.empty())
                << layout << " at " << each.size.width() << "x" << each.size.height() << ": " << unpainted.size()
                << " pixels of the window's background show, the first at (" << unpainted.front().x() << ", "
                << unpainted.front().y() << "), the last at (" << unpainted.back().x() << ", "
                << unpainted.back().y() << ")";
        }
    }
};

TEST_F(GameFrameTest, LayoutOfTheGameWindowAt1024x738)
{
    Start();
    ASSERT_EQ(dialog->size(), QSize(1024, 738));
    const CGameFrameDlg::FrameBands& bands = dialog->GetFrameBands();
    EXPECT_GT(bands.top, 0);
    EXPECT_EQ(dialog->GetSidePanelColumn(), 1024 - 246);
    const struct {
        int id;
        QPoint at;
    } places[] = {
        {CGameFrameDlg::IdClose, {986, 6}},    {CGameFrameDlg::IdMaximize, {958, 6}},
        {CGameFrameDlg::IdRestore, {958, 6}},  {CGameFrameDlg::IdMinimize, {934, 6}},
        {CGameFrameDlg::IdOption, {874, 8}},   {CGameClientDlg::IdComplaint, {814, 8}},
        {CGameClientDlg::IdSaveRecord, {739, 8}},
    };
    for (const auto& place : places)
        EXPECT_EQ(ButtonAt(place.id), place.at) << place.id;
    const int optionWidth = dialog->GetCaptionButton(CGameFrameDlg::IdOption)->width();
    EXPECT_EQ(ButtonAt(CGameFrameDlg::IdHelp), QPoint(1024 - 2 * optionWidth - 110, bands.top / 10));
    EXPECT_TRUE(Shown(CGameFrameDlg::IdMaximize) && Shown(CGameFrameDlg::IdMinimize) && Shown(CGameFrameDlg::IdClose));
    EXPECT_FALSE(Shown(CGameFrameDlg::IdRestore) || Shown(CGameFrameDlg::IdHelp));

    const CGameFrameDlg::FramePanes panes = CGameFrameDlg::PanesOf(dialog->size(), bands, 1024 - 246);
    EXPECT_EQ(dialog->GetGameView()->GetHwnd()->geometry(), panes.view);
    EXPECT_EQ(dialog->GetFacePanel()->geometry(), panes.panel);
    EXPECT_FALSE(dialog->mask().contains(QPoint(0, 0))) << "the magenta corners are outside the window";
    EXPECT_FALSE(dialog->mask().contains(QPoint(1023, 737)));
    EXPECT_TRUE(dialog->mask().contains(QPoint(512, 5)));
}

TEST_F(GameFrameTest, DoubleClickOnTheBandMaximisesToTheWorkAreaAndRestores)
{
    Start();
    const QRect normal = dialog->geometry();
    const int lowest = dialog->GetFrameBands().top - 5;
    Mouse(QEvent::MouseButtonDblClick, {300, lowest + 1});
    EXPECT_FALSE(dialog->IsFrameMaximized()) << "below the band";

    Mouse(QEvent::MouseButtonDblClick, {300, lowest});
    ASSERT_TRUE(dialog->IsFrameMaximized());
    // The test screen is narrower than the least window: it keeps that width.
    const QRect area = CWindowTracker::WorkArea(*dialog);
    EXPECT_EQ(dialog->geometry(), QRect(area.topLeft(), QSize(std::max(area.width(), 1024), area.height())));
    EXPECT_FALSE(Shown(CGameFrameDlg::IdMaximize));
    EXPECT_TRUE(Shown(CGameFrameDlg::IdRestore));
    EXPECT_EQ(ButtonAt(CGameFrameDlg::IdClose), QPoint(dialog->width() - 38, 6));

    Mouse(QEvent::MouseButtonDblClick, {300, 10});
    EXPECT_FALSE(dialog->IsFrameMaximized());
    EXPECT_EQ(dialog->geometry(), normal);
    EXPECT_TRUE(Shown(CGameFrameDlg::IdMaximize));
    EXPECT_FALSE(Shown(CGameFrameDlg::IdRestore));

    dialog->GetCaptionButton(CGameFrameDlg::IdMaximize)->click();
    EXPECT_TRUE(dialog->IsFrameMaximized());
    dialog->GetCaptionButton(CGameFrameDlg::IdRestore)->click();
    EXPECT_EQ(dialog->geometry(), normal);
}

TEST_F(GameFrameTest, TheBandDragsTheWindowAndNothingBelowIt)
{
    Start();
    const int lowest = dialog->GetFrameBands().top - 5;
    for (const int y : {lowest, lowest + 1}) {
        const QPoint start = dialog->pos();
        Mouse(QEvent::MouseButtonPress, {300, y});
        Mouse(QEvent::MouseMove, {340, y + 25});
        Mouse(QEvent::MouseButtonRelease, {340, y + 25}, Qt::NoButton);
        EXPECT_EQ(dialog->pos() - start, y == lowest ? QPoint(40, 25) : QPoint()) << y;
    }
}

TEST_F(GameFrameTest, TheTitleNamesTheRoomAndTheTable)
{
    Start({"/UserID:5", "/ChairID:1"});
    const std::string title = dialog->GetFrameTitle();
    EXPECT_EQ(title.rfind("玛朵 - 本地练习房", 0), 0u) << title;
}

// In replay mode the side panel is hidden: the table reaches the right border and no further.
TEST_F(GameFrameTest, ReplayModeGivesTheTableTheWholeWidth)
{
    const CTableModeFlags saved = CTableModeFlags::Instance();
    CTableModeFlags::Instance() = CTableModeFlags("-review");
    Start();
    const int w = dialog->width();
    const CGameFrameDlg::FrameBands& bands = dialog->GetFrameBands();
    EXPECT_EQ(dialog->GetSidePanelColumn(), w);
    EXPECT_EQ(dialog->GetGameView()->GetHwnd()->geometry().right(), w - bands.right - 1);
    EXPECT_EQ(dialog->GetFacePanel()->width(), 0);
    EXPECT_TRUE(dialog->IsMaximizeDisabled());
    Mouse(QEvent::MouseButtonDblClick, {300, 10});
    EXPECT_FALSE(dialog->IsFrameMaximized());
    // The right border stands beside the table, drawn by the frame, at both sizes.
    ExpectEveryPixelPainted("the replay viewer", "GamePosition_Review.xml", "GamePosition_Review.xml");
    CTableModeFlags::Instance() = saved;
}

// The frame draws the border around the panes and the panes paint themselves: no line
// between them, at their right or bottom edges, is left to the window's own background.
TEST_F(GameFrameTest, EveryPixelOfTheWindowIsPaintedInPlayAndInAReplayShownInPlay)
{
    Start();
    ExpectEveryPixelPainted("the table", "GamePosition.xml", "GamePosition_Big.xml");
    dialog->BeginInGameReplay();
    ASSERT_TRUE(dialog->IsInGameReplay());
    EXPECT_EQ(dialog->GetSidePanelColumn(), dialog->width());
    ExpectEveryPixelPainted("a replay in play", "GamePosition_Review.xml", "GamePosition_Review.xml");
}

// What the details view of an open file dialog shows of a folder it was turned to: the
// size and date of one file, whether the type and date columns hold every type and date
// whole, and whether the columns stay inside the view.
struct DetailsShow {
    bool listed = false;
    std::string size;
    std::string date;
    bool wholeTypesFit = false;
    bool wholeDatesFit = false;
    bool columnsInView = false;
};

DetailsShow DetailsOf(QFileDialog& dialog, const std::filesystem::path& folder, const QString& fileName)
{
    DetailsShow shows;
    auto* details = dialog.findChild<QTreeView*>();
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (details == nullptr || files == nullptr)
        return shows;
    const QString path = QString::fromStdString(folder.string());
    bool loaded = false;
    const QMetaObject::Connection watch = QObject::connect(
        files, &QFileSystemModel::directoryLoaded, [&](const QString& done) { loaded = loaded || done == path; });
    dialog.setNameFilter(QStringLiteral("* (*)"));
    dialog.setDirectory(path);
    const QAbstractItemModel* model = details->model();
    const auto rowOf = [&] {
        for (int at = 0; at < model->rowCount(details->rootIndex()); ++at) {
            const QModelIndex name = model->index(at, 0, details->rootIndex());
            if (name.data().toString() == fileName)
                return name;
        }
        return QModelIndex();
    };
    shows.listed = WaitUntil([&] { return loaded && rowOf().isValid(); }, 20000);
    QObject::disconnect(watch);
    if (!shows.listed)
        return shows;
    const QModelIndex row = rowOf();
    const auto text = [&](int at, int column) { return model->index(at, column, row.parent()).data().toString(); };
    const int margins = 2 * (details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1);
    const auto fit = [&](int column) {
        for (int at = 0; at < model->rowCount(row.parent()); ++at) {
            if (details->fontMetrics().horizontalAdvance(text(at, column)) + margins > details->header()->sectionSize(column))
                return false;
        }
        return true;
    };
    shows.size = text(row.row(), 1).toStdString();
    shows.date = text(row.row(), 3).toStdString();
    shows.wholeTypesFit = fit(2);
    shows.wholeDatesFit = fit(3);
    const QHeaderView* header = details->header();
    shows.columnsInView = header->sectionPosition(3) + header->sectionSize(3) <= details->viewport()->width();
    return shows;
}

// The file dialogs keep their columns in the user's Qt settings: while it lives, the
// dialogs start from none and leave none behind.
class FreshQtSettings {
public:
    FreshQtSettings() { SetUserPath(QString::fromStdString(folder.Path().string())); }
    ~FreshQtSettings() { SetUserPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)); }
    FreshQtSettings(const FreshQtSettings&) = delete;
    FreshQtSettings& operator=(const FreshQtSettings&) = delete;

private:
    static void SetUserPath(const QString& path) { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path); }

    testing_support::TempFolder folder;
};

// The file dialogs the player meets (a replay to open, the chat screenshot to save) write
// sizes and dates as the program's Chinese does, whole in their columns, and the file's
// type whole too.
TEST_F(GameFrameTest, FileDialogsShowChineseSizesAndDatesInColumnsWideEnough)
{
    Start();
    const FreshQtSettings settings;
    testing_support::TempFolder folder;
    // A replay (a type of no name) and a chat screenshot (a long type).
    {
        QFile replay(QString::fromStdString((folder.Path() / "hand.mdsv").string()));
        ASSERT_TRUE(replay.open(QIODevice::WriteOnly) && replay.write("\x00\xFF\x13\x00", 4) == 4 && replay.flush());
        ASSERT_TRUE(replay.setFileTime(QDateTime(QDate(2023, 12, 15), QTime(13, 42, 37)),
                                       QFileDevice::FileModificationTime));
    }
    QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString((folder.Path() / "聊天截图.bmp").string()));
    const struct {
        const char* name;
        std::function<void()> open;
    } dialogs[] = {
        {"the replay's open dialog (key 8)",
         [&] {
             CL_InputEvent key;
             key.id = '8';
             dialog->SendMessage(WM_TABLE_INPUT_RELEASED, '8', reinterpret_cast<std::intptr_t>(&key));
         }},
        {"the chat screenshot's save dialog",
         [&] { dialog->GetFacePanel()->GetButton(CGameFrameControl::IdScreenshot)->click(); }},
    };
    for (const auto& each : dialogs) {
        DetailsShow shows;
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (fileDialog == nullptr)
                return;
            opened = true;
            shows = DetailsOf(*fileDialog, folder.Path(), QStringLiteral("hand.mdsv"));
            fileDialog->reject();
        });
        each.open();
        ASSERT_TRUE(opened) << each.name << " did not open";
        ASSERT_TRUE(shows.listed) << each.name << " did not list the folder within 20 s";
        EXPECT_EQ(shows.size, "4 字节") << each.name;
        EXPECT_EQ(shows.date, "2023/12/15 13:42") << each.name;
        EXPECT_TRUE(shows.wholeTypesFit) << each.name << ": the type column cuts a type";
        EXPECT_TRUE(shows.wholeDatesFit) << each.name << ": the date column cuts " << shows.date;
        EXPECT_TRUE(shows.columnsInView) << each.name << ": the date column runs out of the view";
    }
}

// A desktop without a browser: every address handed to it fails, as the real one answers.
class NoBrowser {
public:
    NoBrowser()
    {
        platform::SetBrowserLauncher([this](const std::string& address) {
            launched.push_back(address);
            return false;
        });
    }
    ~NoBrowser() { platform::SetBrowserLauncher({}); }
    NoBrowser(const NoBrowser&) = delete;
    NoBrowser& operator=(const NoBrowser&) = delete;

    std::vector<std::string> launched;
};

// An address that no browser opens is told to the player in one line naming the site, in a
// box that closes itself, whatever part of the window opened it; a second failure while
// the notice is up adds none.
TEST_F(GameFrameTest, AnAddressNoBrowserOpensIsToldInOneLineThatClosesItself)
{
    Start();
    const NoBrowser desktop;
    const struct {
        const char* name;
        std::function<void()> open;
    } openers[] = {
        {"the complaint button", [&] { dialog->GetTableFrameButton(CGameClientDlg::IdComplaint)->click(); }},
        {"a web message for the browser",
         [&] { dialog->OnWebMessage("http://velmor.example/news.aspx", CGameFrameDlg::WebMessageBrowser); }},
    };
    for (const auto& each : openers) {
        app.boxTexts.clear();
        app.boxTimeouts.clear();
        app.whileBoxOpen = each.open;
        each.open();
        ASSERT_TRUE(WaitUntil([&] { return !app.boxTexts.empty(); }, 10000))
            << each.name << ": the player was told nothing";
        EXPECT_EQ(app.boxTexts, std::vector<std::string>{"找不到网页浏览器，未能打开 velmor.example 的网页。"})
            << each.name;
        EXPECT_EQ(app.boxTimeouts, std::vector<int>{3}) << each.name;
    }
    EXPECT_EQ(desktop.launched, (std::vector<std::string>{"http://velmor.example/bugsubmit.aspx",
                                                          "http://velmor.example/bugsubmit.aspx",
                                                          "http://velmor.example/news.aspx",
                                                          "http://velmor.example/news.aspx"}));
}

} // namespace
