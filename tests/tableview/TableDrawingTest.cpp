/*
 * Drives a TableViewBed's CGameClientView through its setters and checks the rendered frame pixel
 * by pixel. Picture checks cut one cell out of a strip image with Cell and require every opaque
 * pixel of that cell to appear unchanged at a corner taken from the view's own layout points. Text
 * checks use Ink to count pixels inside a box that pass a colour test, and compare the count
 * against a bound. Each test builds its own bed, seats players or sets scores, then reads Frame,
 * so every expectation follows what the view draws after those calls. The last test checks that an
 * idle view renders no windows and that a clock tick changes pixels only inside the clock's
 * rectangle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/tableview/TableViewBed.h"
#include "view/TableFiles.h"
#include "widgets/CLE_Timer.h"

using namespace tableview_test;
using SeatPoint = CGameClientView::SeatPoint;
using TablePoint = CGameClientView::TablePoint;

namespace {

// Truncates toward zero instead of rounding, unlike TableLayoutFile::Round used for seat points,
// so a table point at 12.7 becomes 12.
CL_Point At(const CL_Pointf& point)
{
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

// How many opaque pixels of a cell of `picture` show unchanged in the frame at `corner`;
// and how many there are.
struct CellMatch {
    int matching = 0;
    int opaque = 0;
};

// Only pixels of the cell with alpha 255 take part. The frame pixel is forced opaque before the
// comparison, so only its RGB must equal the source: a source pixel 0xFF102030 matches a frame
// pixel 0x00102030.
CellMatch MatchCell(const QImage& frame, const QImage& picture, const QRect& cell, CL_Point corner)
{
    CellMatch match;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb source = picture.pixel(cell.x() + x, cell.y() + y);
            if (qAlpha(source) != 255)
                continue;
            ++match.opaque;
            // The comparison yields a bool, which adds 1 to the count for each match and 0
            // otherwise.
            match.matching += (frame.pixel(corner.x + x, corner.y + y) | 0xFF000000u) == source;
        }
    }
    return match;
}

// A cell with no opaque pixel never counts as shown, so an empty or fully transparent cell cannot
// pass by default.
bool Shows(const QImage& frame, const QImage& picture, const QRect& cell, CL_Point corner)
{
    const CellMatch match = MatchCell(frame, picture, cell, corner);
    return match.opaque > 0 && match.matching == match.opaque;
}

// Pixels of text ink of a colour in a box of the frame.
int Ink(const QImage& frame, const CL_Rect& box, const std::function<bool(QColor)>& isInk)
{
    int count = 0;
    // The box is clamped to the frame, and its right and bottom edges are exclusive, so a box that
    // reaches past an edge counts only its part inside the frame.
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, frame.height()); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.right, frame.width()); ++x)
            count += isInk(QColor(frame.pixel(x, y)));
    return count;
}

// Only bright pixels with red and green above 200 and blue below 90 count, so tests compare
// against lower bounds rather than exact counts.
bool Yellow(QColor c)
{
    return c.red() > 200 && c.green() > 200 && c.blue() < 90;
}

bool White(QColor c)
{
    return c.red() > 220 && c.green() > 220 && c.blue() > 220;
}

// Splits a horizontal strip into equal-width cells, and integer division drops any remainder on
// the right. For example, a strip 250 wide with 5 cells gives cells 50 wide, and cell 2 starts at
// x 100.
QRect Cell(const QImage& strip, int cells, int index)
{
    const int width = strip.width() / cells;
    return QRect(index * width, 0, width, strip.height());
}

// The index is passed to SetTrumpColor, and shownCell is the cell of the five-cell strip expected
// at the flag point, where -1 means no cell may show.
struct TrumpCase {
    const char* name;
    std::uint8_t index;
    int shownCell;
};

class TrumpColour : public ::testing::TestWithParam<TrumpCase> {};

// Each of the five cells must show exactly when it is the case's cell, so a wrong cell and an
// extra cell both fail.
TEST_P(TrumpColour, DrawsItsCellAtTheFlagPoint)
{
    TableViewBed bed;
    bed.view.SetTrumpColor(GetParam().index);
    const QImage& frame = bed.Frame();
    const QImage cells = bed.Picture(table_files::TrumpColourCells);
    const CL_Point corner = At(bed.view.GetTablePoint(TablePoint::CallCardFlag));
    for (int cell = 0; cell < 5; ++cell)
        EXPECT_EQ(Shows(frame, cells, Cell(cells, 5, cell), corner), cell == GetParam().shownCell) << cell;
}

INSTANTIATE_TEST_SUITE_P(Cases, TrumpColour,
                         ::testing::Values(TrumpCase{"Diamonds", 0, 0}, TrumpCase{"Hearts", 2, 2},
                                           TrumpCase{"Jokers", 4, 4}, TrumpCase{"None", 0xFF, -1},
                                           TrumpCase{"PastTheCells", 5, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CatchCase {
    const char* name;
    std::uint16_t points;
    int digits[3];
};

class CaughtPoints : public ::testing::TestWithParam<CatchCase> {};

// Three digits always: 5 reads 005 and 1234 reads 234.
TEST_P(CaughtPoints, ShowTheLastThreeDigitsOnTheSeatsPanel)
{
    TableViewBed bed;
    FakeUser player(1, "p");
    bed.view.SetUserItem(1, &player);
    bed.view.SetUserCatchScore(1, GetParam().points);
    const QImage& frame = bed.Frame();
    const QImage digits = bed.Picture(table_files::CatchScoreDigits);
    const CL_Point panel = TableLayoutFile::Round(bed.view.GetSeatPoint(SeatPoint::UserCatchScore, 1));
    // The three digit places lie 21 pixels apart from the panel's corner. For 185 with the panel
    // at (x, y), the 1 is at (x+9, y+7), the 8 at (x+30, y+7) and the 5 at (x+51, y+7).
    const CL_Point offsets[] = {{9, 7}, {30, 7}, {51, 7}};
    for (int place = 0; place < 3; ++place)
        EXPECT_TRUE(Shows(frame, digits, Cell(digits, 10, GetParam().digits[place]), panel + offsets[place])) << place;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaughtPoints,
                         ::testing::Values(CatchCase{"Five", 5, {0, 0, 5}}, CatchCase{"Hundred", 185, {1, 8, 5}},
                                           CatchCase{"PastThreeDigits", 1234, {2, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel darkens the felt under it while the seat is taken, and goes with its player.
TEST(TableDrawing, ACaughtPointsPanelShowsWhileItsSeatIsTaken)
{
    TableViewBed bed;
    const CL_Point panel = TableLayoutFile::Round(bed.view.GetSeatPoint(SeatPoint::UserCatchScore, 3));
    // The sample point lies away from the digit offsets, so it reads the panel's backing or the
    // felt and not a digit.
    const CL_Point besideTheDigits = panel + CL_Point(80, 18);
    // The felt is sampled while seat 3 is still empty, before the panel is drawn.
    const QRgb felt = bed.Frame().pixel(besideTheDigits.x, besideTheDigits.y);
    FakeUser player(1, "p");
    bed.view.SetUserItem(3, &player);
    bed.view.RefreshView();
    EXPECT_NE(bed.Frame().pixel(besideTheDigits.x, besideTheDigits.y), felt);
    bed.view.SetUserItem(3, nullptr);
    bed.view.RefreshView();
    // After the player leaves, the very same pixel value must return, not just something close to
    // it.
    EXPECT_EQ(bed.Frame().pixel(besideTheDigits.x, besideTheDigits.y), felt);
}

TEST(TableDrawing, ACallShowsAtTheSeatAndAPassShowsNoNumber)
{
    TableViewBed bed;
    FakeUser player(1, "p");
    bed.view.SetUserItem(3, &player);
    const QImage strip = bed.Picture(table_files::CallScoreDigits);
    // The call strip holds 12 equal cells; 110 uses cell 1 twice and cell 0 once.
    const int cell = strip.width() / 12;
    const CL_Point point = TableLayoutFile::Round(bed.view.GetSeatPoint(SeatPoint::UserCallScore, 3));
    // 110 centred on the point: three cells from x - 1.5 cells.
    const CL_Point first(point.x + 3 * cell / 2 - 3 * cell, point.y);
    // copy() keeps the frame as it was before the call, because Frame hands back a reference that
    // later renders redraw.
    const QImage before = bed.Frame().copy();
    bed.view.SetUserCallScore(3, 110);
    const QImage& frame = bed.Frame();
    // With 20-pixel cells and the point at x, the three digits start at x-30, x-10 and x+10.
    EXPECT_TRUE(Shows(frame, strip, Cell(strip, 12, 1), first));
    EXPECT_TRUE(Shows(frame, strip, Cell(strip, 12, 1), first + CL_Point(cell, 0)));
    EXPECT_TRUE(Shows(frame, strip, Cell(strip, 12, 0), first + CL_Point(2 * cell, 0)));
    bed.view.SetUserCallScore(3, 0xFFFF);
    bed.view.SetUserCallScore(3, 0);
    const QImage& passed = bed.Frame();
    // None of the three places of 110 may still show: places 0 and 1 check cell 1, and place 2
    // checks cell 0.
    for (int place = 0; place < 3; ++place)
        EXPECT_FALSE(Shows(passed, strip, Cell(strip, 12, place == 2 ? 0 : 1), first + CL_Point(place * cell, 0)));
    // The pass mark stands there instead.
    const QImage mark = bed.Picture(table_files::PassMark);
    // The mark is centred on the seat's call point by half its size, using integer halves.
    const CL_Point markCorner = point - CL_Point(mark.width() / 2, mark.height() / 2);
    EXPECT_TRUE(Shows(passed, mark, mark.rect(), markCorner));
    // The mark must be absent before any call, so finding it afterwards is due to the pass.
    EXPECT_FALSE(Shows(before, mark, mark.rect(), markCorner));
}

TEST(TableDrawing, TheInformationPanelShowsBankerWinningCallAndCaughtTotal)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    // Each box starts at its table point, truncated by At, and is 20 pixels tall.
    const CL_Rect bankerBox(At(view.GetTablePoint(TablePoint::CallCardUser)), CL_Size(110, 20));
    const CL_Rect callBox(At(view.GetTablePoint(TablePoint::CallScore)), CL_Size(100, 20));
    const CL_Rect totalBox(At(view.GetTablePoint(TablePoint::CatchScore)), CL_Size(70, 20));
    {
        const QImage& frame = bed.Frame();
        // With no banker and no call there is no yellow ink in the first two boxes.
        EXPECT_EQ(Ink(frame, bankerBox, Yellow), 0);
        EXPECT_EQ(Ink(frame, callBox, Yellow), 0);
        // A caught total of 0 still shows its digit.
        EXPECT_GT(Ink(frame, totalBox, Yellow), 5);
    }
    FakeUser banker(3, "庄家甲");
    view.SetUserItem(0, &banker);
    view.SetBankerUser(0);
    view.SetCallScore(0, 105);
    const QImage& frame = bed.Frame();
    // Ink counts are checked only against lower bounds, since the exact count depends on how the
    // text is drawn.
    EXPECT_GT(Ink(frame, bankerBox, Yellow), 20);
    EXPECT_GT(Ink(frame, callBox, Yellow), 10);
}

TEST(TableDrawing, SeatsShowTheirPlayersNamesAndScoreLines)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    FakeUser player(3, "对面的玩家");
    // The name box is 80 by 16 at seat 0's name point, and the score line box is the same size 20
    // pixels below it.
    const CL_Point name = TableLayoutFile::Round(view.GetSeatPoint(SeatPoint::UserName, 0));
    const CL_Rect nameBox(name, CL_Size(80, 16));
    const CL_Rect lineBox(name + CL_Point(0, 20), CL_Size(80, 16));
    // An empty seat draws no white ink in the name box.
    EXPECT_EQ(Ink(bed.Frame(), nameBox, White), 0);
    view.SetUserItem(0, &player);
    view.RefreshView();
    EXPECT_GT(Ink(bed.Frame(), nameBox, White), 8);
    EXPECT_GT(Ink(bed.Frame(), lineBox, White), 8);
    // Without the identity flag the others' score lines go.
    view.SetSeatLinesShown(0);
    view.RefreshView();
    // After SetSeatLinesShown(0) and a refresh, the line box must hold no white at all while the
    // name stays.
    EXPECT_EQ(Ink(bed.Frame(), lineBox, White), 0);
}

TEST(TableDrawing, AnIdleTablePaintsNothingAndAClockTickOnlyItsClock)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    // The first Frame renders everything, so the following Update finds nothing pending.
    bed.Frame();
    // A 10 ms update with no state change must leave render_windows false.
    view.Update(10);
    EXPECT_FALSE(bed.Gui().render_windows());
    view.SetUserClock(2, 30, 0);
    const QImage before = bed.Frame().copy();
    // The bed's clock is advanced by the same 1000 ms that Update receives, so the timer sees a
    // full second pass.
    bed.clock.advance(1000);
    view.Update(1000);
    EXPECT_TRUE(bed.Gui().has_changes());
    const QImage& after = bed.Frame();
    // Every pixel that differs between before and after must lie inside this rectangle.
    const CL_Rect clock = view.GetSeatClock()->get_geometry();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == before.pixel(x, y))
                continue;
            ++changed;
            EXPECT_TRUE(clock.contains(CL_Point(x, y))) << x << "," << y;
            // The test stops at the first stray pixel so that it reports one failure instead of
            // one per pixel.
            if (!clock.contains(CL_Point(x, y)))
                return;
        }
    }
    // At least one pixel must change, so a clock that did not redraw fails.
    EXPECT_GT(changed, 0);
}

} // namespace
