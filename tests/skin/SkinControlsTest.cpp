/*
 * Tests the other skinned controls: the edit's hint, the combo box's drop button cells and key
 * colour, the list and its header, the menu, and the scroll bar. The list tests cover shared
 * column widths, byte-limited captions, sort direction, cell and stripe colours and auto-size. The
 * menu tests cover item sizes, layout, drawing modes, placement and removal by id. The scroll bar
 * tests cover geometry, hit testing, paging, arrow repeat and thumb drag. Static helpers are
 * checked with tables of numbers; widgets are driven with synthetic mouse and timer events and
 * checked by grabbing their pixels.
 */
#include "skin/CSkinComboBox.h"
#include "skin/CSkinEdit.h"
#include "skin/CSkinListCtrl.h"
#include "skin/CSkinMenu.h"
#include "skin/CSkinPicture.h"
#include "skin/CSkinScrollBar.h"
#include "skin/SkinText.h"
#include "tests/skin/SkinTestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimerEvent>
#include <gtest/gtest.h>

namespace {

TEST(SkinEditTest, HintIsShownButNeverReadAsText)
{
    CSkinEdit edit;
    edit.SetHint(QStringLiteral("请输入理由"));
    // The hint is drawn but text() never returns it, even right after it is set.
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(edit.Hint(), QStringLiteral("请输入理由"));
    // Clearing while the hint shows must not turn the hint into text.
    edit.SetText(QString());
    EXPECT_EQ(edit.text(), QString());
    edit.SetText(QStringLiteral("有事"));
    EXPECT_EQ(edit.text(), QStringLiteral("有事"));
    edit.SetText(QString());
    EXPECT_EQ(edit.text(), QString()) << "an empty text clears a real text";
}

TEST(SkinComboBoxTest, DropButtonCellAndPlace)
{
    // The first flag is the disabled one, as the disabled box's cell 3 shows, and wins over the
    // other two; the second gives 2 over the third's 1.
    EXPECT_EQ(CSkinComboBox::DropButtonCell(true, true, true), 3);
    EXPECT_EQ(CSkinComboBox::DropButtonCell(false, true, true), 2);
    EXPECT_EQ(CSkinComboBox::DropButtonCell(false, false, true), 1);
    EXPECT_EQ(CSkinComboBox::DropButtonCell(false, false, false), 0);
    CSkinPicture strip;
    strip.SetImage(QImage(68, 20, QImage::Format_RGB32));
    CSkinComboBox box;
    box.resize(120, 22);
    box.SetDropButtonImage(&strip);
    // A 68-pixel strip of four cells gives 17-pixel cells; the button sits at 120 - 1 - 17 = 102,
    // one pixel in from the right, top and bottom, so 22 - 2 = 20 tall.
    EXPECT_EQ(box.DropButtonRect(), QRect(102, 1, 17, 20));
    box.setEnabled(false);
    EXPECT_EQ(box.CurrentDropButtonCell(), 3);
}

// The strip's magenta is the key colour: the control's face shows through it.
TEST(SkinComboBoxTest, MagentaOfTheDropButtonIsNotDrawn)
{
    std::vector<QPoint> corners;
    for (int cell = 0; cell < 4; ++cell)
        for (QPoint corner : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(16, 0), QPoint(16, 19), QPoint(0, 19)})
            corners.push_back(corner + QPoint(cell * 17, 0));
    CSkinPicture strip;
    strip.SetImage(skin_testing::PictureWithMagenta(QSize(68, 20), QColor(40, 90, 160), corners));
    CSkinComboBox box;
    box.resize(120, 22);
    box.SetDropButtonImage(&strip);
    // Converted so each pixel compares exactly with qRgb values.
    const QImage shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect button = box.DropButtonRect();
    int magenta = 0;
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x)
            magenta += shot.pixel(x, y) == qRgb(255, 0, 255);
    EXPECT_EQ(magenta, 0);
    EXPECT_EQ(shot.pixel(button.center()), qRgb(40, 90, 160));
}

TEST(SkinHeaderTest, SharedWidthsLeaveFixedColumnsAndRespectTheMinimum)
{
    using Widths = std::vector<std::optional<int>>;
    // Column 1 keeps its width and is left unset; the other two share 300 equally.
    EXPECT_EQ(CSkinHeaderCtrl::SharedWidths(3, {1}, 300, 100), (Widths{150, std::nullopt, 150}));
    // With a minimum of 150 no column is set, although the share would be exactly 150.
    EXPECT_EQ(CSkinHeaderCtrl::SharedWidths(3, {1}, 300, 150), (Widths{std::nullopt, std::nullopt, std::nullopt}));
    // With every column fixed nothing is shared.
    EXPECT_EQ(CSkinHeaderCtrl::SharedWidths(2, {0, 1}, 300, 0), (Widths{std::nullopt, std::nullopt}));
    // 301 over three columns gives 100 each; the pixel left over is dropped.
    EXPECT_EQ(CSkinHeaderCtrl::SharedWidths(3, {}, 301, 0), (Widths{100, 100, 100}));
}

TEST(SkinHeaderTest, TextIsCutOnAWholeCharacter)
{
    // These characters take three bytes each as the cuts count them: 7 holds two, "ab中" needs 5,
    // and 4 leaves only "ab".
    EXPECT_EQ(CutToBytes(QStringLiteral("中文字"), 7), QStringLiteral("中文"));
    EXPECT_EQ(CutToBytes(QStringLiteral("ab中"), 4), QStringLiteral("ab"));
    EXPECT_EQ(CutToBytes(QStringLiteral("ab中"), 5), QStringLiteral("ab中"));
    // Single-byte text is cut to exactly the byte count.
    EXPECT_EQ(CutToBytes(QString(200, QLatin1Char('x')), 127).size(), 127);
}

TEST(SkinListTest, StripeSubtractsPerChannelAndStopsAtZero)
{
    // Each channel drops by 8 and stops at 0: 0x05 becomes 0, 0x0A becomes 0x02, 0x10 becomes
    // 0x08.
    EXPECT_EQ(CSkinListCtrl::StripeColor(0xFFFFFF), 0xF7F7F7u);
    EXPECT_EQ(CSkinListCtrl::StripeColor(0x050A10), 0x000208u);
    EXPECT_EQ(CSkinListCtrl::StripeColor(0x000000), 0x000000u);
}

// Records each sort it is asked for instead of sorting, so the header's direction logic can be
// read back.
class SortingList : public CSkinListCtrl {
public:
    bool SortList(int column, bool ascending) override
    {
        sorts.emplace_back(column, ascending);
        return true;
    }
    std::vector<std::pair<int, bool>> sorts;
};

TEST(SkinListTest, HeaderClicksToggleTheDirectionAndRightClicksKeepIt)
{
    SortingList list;
    list.setHeaderLabels({QStringLiteral("昵称"), QStringLiteral("积分")});
    // A first click on a column sorts ascending, a second click on it descending; a right click
    // re-sorts in the current direction and a new column starts ascending.
    list.OnHeaderClick(1, false);
    list.OnHeaderClick(1, false);
    list.OnHeaderClick(1, true);
    list.OnHeaderClick(0, false);
    EXPECT_EQ(list.sorts, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}, {1, false}, {0, true}}));
    bool ascending = false;
    EXPECT_EQ(list.GetSkinHeader().GetSortColumn(&ascending), 0);
    EXPECT_TRUE(ascending);
    EXPECT_EQ(list.SetSortColumn(1, 0), 0) << "the previous sort column";
}

TEST(SkinListTest, CellColoursFollowRowStripeAndCustomColours)
{
    CSkinListCtrl list;
    list.UseCustomColors(true);
    list.SetCustomColors(0x112233, 0xFFFFFF);
    // With only custom colours on, every cell takes them.
    EXPECT_EQ(list.CellColors(0, 0, false), (std::pair<std::uint32_t, std::uint32_t>{0x112233, 0xFFFFFF}));
    list.UseRowColors(true);
    list.AddRowColor({2, 0x0000FF, 0x00FF00});
    // A row colour lists its two colours in the opposite order to CellColors' pair: {2, 0x0000FF,
    // 0x00FF00} comes back as (0x00FF00, 0x0000FF) for row 2.
    EXPECT_EQ(list.CellColors(2, 0, false), (std::pair<std::uint32_t, std::uint32_t>{0x00FF00, 0x0000FF}));
    EXPECT_EQ(list.CellColors(2, 0, true).second, 0xFFFFFFu) << "a selected row keeps the list colours";
}

// With the sort stripe on, the sort column is the stripe's colour in its cells and down the
// rest of the view below the last row; the other columns keep the list's background.
TEST(SkinListTest, TheSortStripeRunsDownTheWholeView)
{
    CSkinListCtrl list;
    list.setHeaderLabels({QStringLiteral("排名"), QStringLiteral("昵称"), QStringLiteral("积分")});
    for (int column = 0; column < 3; ++column)
        list.setColumnWidth(column, 60);
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString(), QString()}));
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString(), QString()}));
    list.UseCustomColors(true);
    list.SetCustomColors(0x000000, 0xFFFFFF);
    list.UseSortStripe(true);
    list.SetSortColumn(1, 1);
    list.resize(240, 200);
    const QImage drawn = list.viewport()->grab().toImage();
    const int inRow = list.visualItemRect(list.topLevelItem(0)).center().y();
    const int belowRows = list.visualItemRect(list.topLevelItem(1)).bottom() + 20;
    // The point sampled 20 pixels under the last row must fall inside the view for the stripe
    // below the rows to be checked.
    ASSERT_LT(belowRows, drawn.height());
    struct Pixel {
        int x;
        int y;
        const char* colour;
    };
    // Columns are 60 wide, so x 90 lies in the sorted column 1, x 30 in column 0, x 150 in column
    // 2 and x 210 past the last column; the stripe is StripeColor(0xFFFFFF) = 0xF7F7F7 of the
    // white background.
    const Pixel pixels[] = {{90, inRow, "#f7f7f7"},  {90, belowRows, "#f7f7f7"}, {90, drawn.height() - 1, "#f7f7f7"},
                            {30, belowRows, "#ffffff"}, {150, inRow, "#ffffff"},   {150, belowRows, "#ffffff"},
                            {210, belowRows, "#ffffff"}};
    for (const Pixel& pixel : pixels)
        EXPECT_EQ(drawn.pixelColor(pixel.x, pixel.y).name().toStdString(), pixel.colour) << pixel.x << "," << pixel.y;
}

TEST(SkinListTest, AutoSizeTakesTheHeaderTextWhenItIsWider)
{
    CSkinListCtrl list;
    const QString caption = QStringLiteral("一个很长很长的列标题");
    list.setHeaderLabels({caption});
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("x")}));
    list.AutoSizeColumns(-1);
    // The caption is wider than the single cell, so the column takes its advance in the header's
    // font plus 12.
    EXPECT_EQ(list.columnWidth(0), QFontMetrics(list.GetSkinHeader().font()).horizontalAdvance(caption) + 12);
    list.SetMinColumnWidth(900);
    list.AutoSizeColumns(0);
    // The minimum width wins over a narrower measure.
    EXPECT_EQ(list.columnWidth(0), 900);
}

TEST(SkinMenuTest, ItemSizesAddTheGapAndTheIconColumn)
{
    // Fifty pixels of text give an 80 x 22 item, 30 more than the text; the second flag adds 15 to
    // the width, and the third gives a 20 x 4 item, the height of the separator rows below.
    EXPECT_EQ(CSkinMenu::ItemSize(50, false, false), QSize(80, 22));
    EXPECT_EQ(CSkinMenu::ItemSize(50, true, false).width() - CSkinMenu::ItemSize(50, false, false).width(), 15);
    EXPECT_EQ(CSkinMenu::ItemSize(50, false, true), QSize(20, 4));
}

// The user menu's shape: a title, a separator, two lines, a separator, a command. Every
// separator gets its own 4-pixel row between the 22-pixel rows of the items.
TEST(SkinMenuTest, SeparatorsTakeTheirRowInTheLaidOutMenu)
{
    CSkinMenu menu;
    menu.AppendMenu(0, 1, QStringLiteral("玩家[1000]    会员"));
    menu.AppendMenu(MF_SEPARATOR, 0, {});
    menu.AppendMenu(0, 2, QStringLiteral("胜：1  负：2"));
    menu.AppendMenu(0, 3, QStringLiteral("胜率：33.33%"));
    menu.AppendMenu(MF_SEPARATOR, 0, {});
    menu.AppendMenu(0, 1135, QStringLiteral("测试网速"));
    menu.ensurePolished();
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 6);
    // Rows are measured from the first item's top, so the frame and margin above it drop out; each
    // top is the previous top plus 22 for an item or 4 for a separator.
    const int top = menu.actionGeometry(items[0]).top();
    const int expectedTops[] = {0, 22, 26, 48, 70, 74};
    const int expectedHeights[] = {22, 4, 22, 22, 4, 22};
    for (int index = 0; index < 6; ++index) {
        const QRect row = menu.actionGeometry(items[index]);
        EXPECT_EQ(row.top() - top, expectedTops[index]) << "item " << index;
        EXPECT_EQ(row.height(), expectedHeights[index]) << "item " << index;
        EXPECT_EQ(row.width(), menu.actionGeometry(items[0]).width()) << "item " << index << " spans the menu";
    }
    EXPECT_EQ(menu.sizeHint().height(), 96 + 2 * 2) << "six rows inside the 1-pixel frame and margin";
}

// The player's menu: its longest line keeps clear of the menu's right border, as the
// system leaves its check-mark width right of every owner-drawn item.
TEST(SkinMenuTest, TextKeepsClearOfTheRightBorder)
{
    CSkinMenu menu;
    menu.AppendMenu(0, 1, QStringLiteral("青山[1000]    普通玩家"));
    menu.AppendMenu(MF_SEPARATOR, 0, {});
    menu.AppendMenu(0, 2, QStringLiteral("胜率：0.00%  逃跑：0.00%  积分：0"));
    menu.AppendMenu(0, 3, QStringLiteral("测试网速"));
    menu.ensurePolished();
    menu.resize(menu.sizeHint());
    const QImage shot = menu.grab().toImage();
    int rightmostText = -1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Dark pixels, under 110 in every channel, count as text; the rightmost found in any
            // row must end 10 or more pixels before the right edge.
            if (c.red() < 110 && c.green() < 110 && c.blue() < 110)
                rightmostText = std::max(rightmostText, x);
        }
    }
    ASSERT_GE(rightmostText, 0) << "the items' text is drawn";
    EXPECT_GE(shot.width() - 1 - rightmostText, 10) << "text ends at " << rightmostText << " of " << shot.width();
}

// A menu bar's menu (pop-up flag off) keeps the system's drawing: no icon column; a pop-up
// menu draws its own; a sub-menu is always a pop-up.
TEST(SkinMenuTest, MenuBarModeKeepsTheSystemsDrawing)
{
    // The own-drawn menu's icon column colour, sampled 5 pixels into the first item.
    const QColor iconColumn(0xD1, 0xE4, 0xEC);
    struct Case {
        bool popup;
        bool ownDrawing;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        CSkinMenu menu(nullptr, c.popup);
        menu.AppendMenu(0, 1, QStringLiteral("Open"));
        // Built with the pop-up flag off, so the checks below show that being added under MF_POPUP
        // turns it into a pop-up with its own style.
        auto* sub = new CSkinMenu(nullptr, false);
        sub->AppendMenu(0, 2, QStringLiteral("Recent"));
        menu.AppendMenu(MF_POPUP, 0, QStringLiteral("More"), sub);
        menu.ensurePolished();
        menu.resize(menu.sizeHint());
        EXPECT_EQ(menu.IsPopup(), c.popup);
        // Drawing its own shows as a style other than the application's.
        EXPECT_EQ(menu.style() != QApplication::style(), c.ownDrawing) << "popup " << c.popup;
        const QRect first = menu.actionGeometry(menu.actions()[0]);
        const QImage shot = menu.grab().toImage();
        EXPECT_EQ(shot.pixelColor(first.left() + 5, first.center().y()) == iconColumn, c.ownDrawing)
            << "popup " << c.popup;
        EXPECT_TRUE(sub->IsPopup());
        EXPECT_NE(sub->style(), QApplication::style());
    }
}

// Asked to open at the screen's far corner, a menu opens wholly inside the work area.
TEST(SkinMenuTest, OpensWhollyInsideTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Near the bottom-right corner, near the top right, and left of and below the area altogether.
    for (const QPoint asked : {area.bottomRight() - QPoint(4, 4), QPoint(area.right() - 30, area.top() + 10),
                               QPoint(area.left() - 50, area.bottom() + 40)}) {
        CSkinMenu menu;
        for (int id = 1; id <= 6; ++id)
            menu.AppendMenu(0, std::uint32_t(id), QStringLiteral("胜率：0.00%  逃跑：0.00%  积分：%1").arg(id));
        menu.popup(asked);
        ASSERT_TRUE(menu.isVisible());
        EXPECT_TRUE(area.contains(menu.frameGeometry()))
            << asked.x() << "," << asked.y() << " opened at " << menu.frameGeometry().x() << ","
            << menu.frameGeometry().y() << " " << menu.frameGeometry().width() << "x" << menu.frameGeometry().height();
        menu.hide();
    }
}

TEST(SkinMenuTest, RemovingByIdFindsItInASubMenu)
{
    CSkinMenu menu;
    auto* sub = new CSkinMenu;
    ASSERT_TRUE(menu.AppendMenu(0, 10, QStringLiteral("踢出")));
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP, 0, QStringLiteral("更多"), sub));
    sub->AppendMenu(MF_CHECKED | MF_GRAYED, 20, QStringLiteral("允许旁观"));
    sub->AppendMenu(MF_SEPARATOR, 0, {});
    // By position: 1 is the sub-menu, while 0, a plain item, and 5, past the end, both give null.
    EXPECT_EQ(menu.GetSubMenu(1), sub);
    EXPECT_EQ(menu.GetSubMenu(0), nullptr);
    EXPECT_EQ(menu.GetSubMenu(5), nullptr);
    // MF_GRAYED disables the action and MF_CHECKED checks it.
    EXPECT_FALSE(sub->actions()[0]->isEnabled());
    EXPECT_TRUE(sub->actions()[0]->isChecked());
    // Without MF_BYPOSITION the number is a command id, found here inside the sub-menu; only that
    // item goes and the separator stays.
    menu.RemoveMenu(20, 0);
    EXPECT_EQ(sub->actions().size(), 1);
    EXPECT_EQ(menu.actions().size(), 2);
    // A position past the end removes nothing; position 0 removes the first item, leaving the
    // sub-menu's entry.
    menu.RemoveMenu(7, MF_BYPOSITION);
    menu.RemoveMenu(0, MF_BYPOSITION);
    EXPECT_EQ(menu.actions().size(), 1);
    EXPECT_NE(menu.style(), QApplication::style()) << "the menu draws with a style of its own";
}

TEST(SkinScrollTest, GeometryOfBarsWithAndWithoutRoom)
{
    struct Case {
        int length, thickness;
        SkinScrollInfo info;
        SkinScrollGeometry expected;
    };
    // Results read track, arrow, thumb start, thumb length. On 132 pixels the arrows take 16 each,
    // leaving a 100-pixel track; at the last position, 99 - 10 + 1 = 90, the 12-pixel thumb starts
    // at 16 + 100 - 12 = 104 and ends where the second arrow begins. With nothing to scroll the
    // zero-length thumb sits at the track's middle, 16 + 50 = 66. With a page of 50 the fifth
    // field, 25, places the thumb at 16 + 25.
    const Case cases[] = {
        // Too short a track: no thumb, arrows at full thickness; the thumb's place still
        // follows the position.
        {40, 16, {0, 99, 10, 0}, {8, 16, 16, 0}},
        {40, 16, {0, 99, 10, 90}, {8, 16, 24, 0}},
        // A page of 10 in 0..99 on a track of 100: 10 px raised to 12.
        {132, 16, {0, 99, 10, 0}, {100, 16, 16, 12}},
        {132, 16, {0, 99, 10, 90}, {100, 16, 104, 12}},
        {132, 16, {0, 99, 50, 0, 25}, {100, 16, 16 + 25 * 50 / 50, 50}},
        // Nothing to scroll, a page larger than the content, an empty content: no thumb.
        {132, 16, {0, 9, 10, 0}, {100, 16, 66, 0}},
        {132, 16, {0, 9, 40, 0}, {100, 16, 66, 0}},
        {132, 16, {0, -1, 0, 0}, {100, 16, 66, 0}},
        // No track at all: each arrow takes half.
        {30, 16, {0, 99, 10, 0}, {0, 15, 15, 0}},
    };
    for (const Case& c : cases) {
        const SkinScrollGeometry g = CSkinScrollBar::Geometry(c.length, c.thickness, c.info);
        EXPECT_EQ(g.track, c.expected.track) << c.length << " page " << c.info.page;
        EXPECT_EQ(g.arrow, c.expected.arrow) << c.length << " page " << c.info.page;
        EXPECT_EQ(g.thumbLength, c.expected.thumbLength) << c.length << " page " << c.info.page;
        EXPECT_EQ(g.thumbStart, c.expected.thumbStart) << c.length << " pos " << c.info.pos;
        EXPECT_LE(g.thumbStart + g.thumbLength, c.length - g.arrow) << "the thumb stays inside the bar";
    }
}

TEST(SkinScrollTest, HitTestAndDragClamp)
{
    const SkinScrollInfo info{0, 99, 10, 0};
    using Part = CSkinScrollBar::Part;
    struct Case {
        int at;
        Part part;
    };
    // With the thumb at 16..27 for position 0, the bar parts into first arrow 0..15, thumb 16..27,
    // page after 28..115 and second arrow 116..131; -1 is off the bar.
    for (const Case& c : {Case{-1, Part::NoPart}, Case{0, Part::FirstArrow}, Case{15, Part::FirstArrow},
                          Case{16, Part::Thumb}, Case{27, Part::Thumb}, Case{28, Part::PageAfter},
                          Case{115, Part::PageAfter}, Case{116, Part::SecondArrow}})
        EXPECT_EQ(CSkinScrollBar::HitTest(132, 16, info, c.at), c.part) << c.at;
    const SkinScrollGeometry g = CSkinScrollBar::Geometry(132, 16, info);
    // The thumb has 100 - 12 = 88 pixels to travel over positions 0 to 90, so 44 pixels, half of
    // it, come to 45; far drags clamp to 0 and 90.
    EXPECT_EQ(CSkinScrollBar::DragPosition(info, 0, 44, g), 45);
    EXPECT_EQ(CSkinScrollBar::DragPosition(info, 0, 500, g), 90) << "max − page + 1";
    EXPECT_EQ(CSkinScrollBar::DragPosition(info, 50, -500, g), 0);
}

// A bar too short for a thumb still pages: its track is parted where the thumb would be.
TEST(SkinScrollTest, TheTrackOfABarWithoutAThumbPagesOnEitherSideOfTheThumbsPlace)
{
    using Part = CSkinScrollBar::Part;
    struct Case {
        int pos;
        int at;
        Part part;
    };
    // 40 long, 16 thick: arrows 0..15 and 24..39, a track of 8 with no thumb; range 0..99, page 10.
    const Case cases[] = {
        {0, 15, Part::FirstArrow},  {0, 16, Part::PageAfter},   {0, 23, Part::PageAfter},
        {0, 24, Part::SecondArrow}, {45, 19, Part::PageBefore}, {45, 20, Part::PageAfter},
        {90, 16, Part::PageBefore}, {90, 23, Part::PageBefore}, {90, 24, Part::SecondArrow},
    };
    // The thumb's place moves from 16 at position 0 to 24 at 90, reaching 20 at 45: the whole
    // track pages after at 0, pages before at 90, and parts between 19 and 20 at 45.
    for (const Case& c : cases)
        EXPECT_EQ(CSkinScrollBar::HitTest(40, 16, {0, 99, 10, c.pos}, c.at), c.part) << c.pos << " at " << c.at;

    CSkinScrollBar bar(Qt::Vertical, nullptr);
    bar.setRange(0, 90);
    bar.setPageStep(10);
    bar.resize(16, 40);
    ASSERT_EQ(CSkinScrollBar::Geometry(40, bar.Thickness(), bar.Info()).thumbLength, 0);
    // At value 0 the thumb's place is at the track's start, so y 20 lies after it and pages down;
    // at 90 it is at the track's end, so the same point pages up.
    skin_testing::SendMouse(bar, QEvent::MouseButtonPress, QPoint(8, 20));
    skin_testing::SendMouse(bar, QEvent::MouseButtonRelease, QPoint(8, 20), Qt::NoButton);
    EXPECT_EQ(bar.value(), 10) << "a page down";
    bar.setValue(90);
    skin_testing::SendMouse(bar, QEvent::MouseButtonPress, QPoint(8, 20));
    skin_testing::SendMouse(bar, QEvent::MouseButtonRelease, QPoint(8, 20), Qt::NoButton);
    EXPECT_EQ(bar.value(), 80) << "a page up";
    // A page click leaves no repeat running once released.
    EXPECT_EQ(bar.RepeatInterval(), 0);
}

// A bar that shows alone runs along the whole side; the corner box stands only between two.
TEST(SkinScrollTest, TheCornerBoxShowsOnlyBetweenTwoBars)
{
    QScrollArea area;
    area.setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->resize(400, 50);
    area.setWidget(content);
    AttachSkinScrollBars(area, nullptr);
    area.resize(200, 100);
    area.show();
    // Letting pending events run lays the bars out for the new content size before they are
    // checked.
    QCoreApplication::processEvents();
    QScrollBar* horizontal = area.horizontalScrollBar();
    QScrollBar* vertical = area.verticalScrollBar();
    // Content 400 wide in a 200 x 100 area needs only the horizontal bar, which then runs the full
    // width.
    ASSERT_TRUE(horizontal->isVisible());
    ASSERT_FALSE(vertical->isVisible());
    EXPECT_EQ(horizontal->width(), 200);
    EXPECT_EQ(area.cornerWidget(), nullptr);

    content->resize(400, 300);
    QCoreApplication::processEvents();
    ASSERT_TRUE(vertical->isVisible());
    // With both bars each gives up 16 pixels to the other: 200 - 16 = 184 and 100 - 16 = 84, the
    // corner box filling the 16 x 16 square between them.
    EXPECT_EQ(horizontal->width(), 184);
    EXPECT_EQ(vertical->height(), 84);
    ASSERT_NE(area.cornerWidget(), nullptr);
    EXPECT_TRUE(area.cornerWidget()->isVisible());
    EXPECT_EQ(area.cornerWidget()->geometry(), QRect(184, 84, 16, 16));

    content->resize(100, 300);
    QCoreApplication::processEvents();
    ASSERT_FALSE(horizontal->isVisible());
    EXPECT_EQ(vertical->height(), 100);
    EXPECT_EQ(area.cornerWidget(), nullptr);
}

TEST(SkinScrollTest, HoldingAnArrowStepsAtOnceThenAfter500ThenEvery100UntilTheEnd)
{
    CSkinScrollBar bar(Qt::Vertical, nullptr);
    bar.setRange(0, 3);
    bar.setPageStep(10);
    bar.resize(16, 132);
    // y 130 on a 132-long bar lies on the second arrow (116..131): the press steps down at once
    // and starts the first repeat interval.
    skin_testing::SendMouse(bar, QEvent::MouseButtonPress, QPoint(8, 130));
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(bar.RepeatInterval(), CSkinScrollBar::FirstRepeatMs);
    // Sends the repeat timer's event straight to the bar instead of waiting for it.
    const auto tick = [&bar] {
        QTimerEvent event(bar.RepeatTimerId());
        QApplication::sendEvent(&bar, &event);
    };
    tick();
    EXPECT_EQ(bar.value(), 2);
    EXPECT_EQ(bar.RepeatInterval(), CSkinScrollBar::RepeatMs);
    tick();
    tick();
    EXPECT_EQ(bar.value(), 3);
    // At the range's end of 3 the value stays put and the repeat stops.
    EXPECT_EQ(bar.RepeatInterval(), 0) << "at the end the repeat stops";
    skin_testing::SendMouse(bar, QEvent::MouseButtonRelease, QPoint(8, 130), Qt::NoButton);
    EXPECT_EQ(bar.RepeatInterval(), 0);
}

TEST(SkinScrollTest, DraggingTheThumbTracksAndReleases)
{
    CSkinScrollBar bar(Qt::Vertical, nullptr);
    bar.setRange(0, 90);
    bar.setPageStep(10);
    bar.resize(16, 132);
    std::vector<int> moves;
    QObject::connect(&bar, &QScrollBar::sliderMoved, [&moves](int value) { moves.push_back(value); });
    // y 20 lies on the thumb, which spans 16..27 at value 0, so the press grabs it.
    skin_testing::SendMouse(bar, QEvent::MouseButtonPress, QPoint(8, 20));
    EXPECT_TRUE(bar.isSliderDown());
    skin_testing::SendMouse(bar, QEvent::MouseMove, QPoint(8, 20));
    // A move to the same point changes nothing and emits nothing; 44 pixels down move 44 * 90 / 88
    // = 45 positions, as DragPosition computes.
    skin_testing::SendMouse(bar, QEvent::MouseMove, QPoint(8, 64));
    skin_testing::SendMouse(bar, QEvent::MouseButtonRelease, QPoint(8, 64), Qt::NoButton);
    EXPECT_EQ(moves, std::vector<int>{45}) << "only changed positions are reported";
    EXPECT_FALSE(bar.isSliderDown());
    EXPECT_EQ(bar.value(), 45);
}

} // namespace
