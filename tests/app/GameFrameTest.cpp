#include "tests/app/ClientTestSupport.h"

#include "game/FrameTitle.h"
#include "panels/CGameFrameControl.h"
#include "skin/CSkinButton.h"
#include "view/CTableModeFlags.h"

#include <gtest/gtest.h>

#include <QImageReader>
#include <QMouseEvent>
#include <algorithm>
#include <cstring>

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
    CTableModeFlags::Instance() = saved;
}

} // namespace
