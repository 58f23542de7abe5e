/*
 * Checks two small widgets. The image flag shows one cell of a grid picture, counted row by row,
 * can centre itself on a point, and hides itself when its timer, started by the owner, expires.
 * The hyperlink sizes itself to its caption plus a 2-pixel margin, opens its address only on a
 * left click and only for a web address, and draws in a hover colour while the pointer is over it.
 * ManualClock and CL_Timer::process_due_timers give the timer test control over when time passes.
 */
#include "widgets/CLE_HyperLink.h"
#include "widgets/CLE_ImageFlag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cl/CL_Timer.h"
#include "tests/cl/ClTestSupport.h"
#include "tests/widgets/WidgetTestBed.h"
#include "tests/support/OpenedAddresses.h"

using widgets_test::CellColour;
using widgets_test::CellSheet;
using widgets_test::TableBed;

namespace {

// The size of one grid cell; a flag takes this size whatever cell it shows.
constexpr CL_Size Cell(20, 10);

struct FlagCase {
    const char* name;
    int cell;
    // The grid cell drawn, or none.
    int column;
    int row;
    bool drawn;
};

class FlagCells : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagCells, DrawsTheCellCountedRowByRow)
{
    const FlagCase& c = GetParam();
    TableBed bed;
    const QRgb empty = bed.Pixel(10, 10);
    auto* flag = new CLE_ImageFlag(bed.root);
    // The sheet has 4 columns and 2 rows. Cell 5 is row 5 / 4 = 1 and column 5 % 4 = 1, and cell 7
    // is column 3, row 1. Cell 8 and cell -1 fall outside the 8 cells and draw nothing, but the
    // size is still one cell.
    flag->SetImage(CL_Image(CellSheet(4, 2, Cell)), 4, 2);
    flag->SetCell(c.cell);
    EXPECT_EQ(flag->get_size(), Cell);
    const QRgb expected = c.drawn ? CellColour(c.column, c.row) : empty;
    // (1, 1) and (19, 9) lie inside the cell at the origin, just short of its edges.
    EXPECT_EQ(bed.Pixel(1, 1), expected);
    EXPECT_EQ(bed.Pixel(Cell.width - 1, Cell.height - 1), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlagCells,
                         ::testing::Values(FlagCase{"First", 0, 0, 0, true}, FlagCase{"FifthIsSecondRow", 5, 1, 1, true},
                                           FlagCase{"LastOfGrid", 7, 3, 1, true},
                                           FlagCase{"PastTheGrid", 8, 0, 0, false},
                                           FlagCase{"Negative", -1, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before a picture is set, CenterAt leaves the geometry untouched. The 31 x 21 picture keeps the
// top left (3, 4). Centring on (100, 50) then gives 100 - 15 = 85 and 50 - 10 = 40, with the
// halves rounded down.
TEST(Flag, CentresOneCellOnThePointOnlyWithAPicture)
{
    TableBed bed;
    auto* flag = new CLE_ImageFlag(bed.root);
    flag->set_geometry(CL_Rect(3, 4, 5, 6));
    flag->CenterAt(CL_Point(100, 50));
    EXPECT_EQ(flag->get_geometry(), CL_Rect(3, 4, 5, 6));
    flag->SetImage(CL_Image(CellSheet(1, 1, CL_Size(31, 21))), 1, 1);
    EXPECT_EQ(flag->get_geometry(), CL_Rect(3, 4, 34, 25));
    flag->CenterAt(CL_Point(100, 50));
    EXPECT_EQ(flag->get_geometry(), CL_Rect(85, 40, 116, 61));
}

// The flag's timer, once its owner starts it: the flag hides itself when it expires, once.
TEST(Flag, HidesItselfWhenItsTimerExpires)
{
    cl_test::ManualClock clock;
    TableBed bed;
    auto* flag = new CLE_ImageFlag(bed.root);
    flag->SetImage(CL_Image(CellSheet(1, 1, Cell)), 1, 1);
    EXPECT_FALSE(flag->GetTimer().is_running());
    // At 1499 ms the timer is not yet due, and the extra millisecond makes it fire at exactly
    // 1500.
    flag->GetTimer().start(1500);
    clock.advance(1499);
    CL_Timer::process_due_timers();
    EXPECT_TRUE(flag->is_visible()) << "the time is not over yet";
    clock.advance(1);
    CL_Timer::process_due_timers();
    EXPECT_FALSE(flag->is_visible());
    EXPECT_FALSE(flag->GetTimer().is_running());
    // Shown again by its owner, it stays until the timer is started again.
    flag->set_visible(true, false);
    // With the timer stopped, even 5000 ms more does not hide the flag again.
    clock.advance(5000);
    CL_Timer::process_due_timers();
    EXPECT_TRUE(flag->is_visible());
}

// Places the link at (20, 20), so (30, 25) lies on its caption.
CLE_HyperLink* MakeLink(TableBed& bed, const std::string& address)
{
    auto* link = new CLE_HyperLink(bed.root);
    link->SetLink("信号牌说明", address, "宋体", 16, 1);
    link->MoveTo(CL_Point(20, 20));
    return link;
}

TEST(Link, SizedToItsCaptionWithAMarginOfTwo)
{
    TableBed bed;
    auto* link = new CLE_HyperLink(bed.root);
    link->SetLink("信号牌说明", "http://example.org/", "宋体", 16, 0);
    const CL_Size text = CL_Font(bed.display.get_gc(), "宋体", 16).get_text_size(bed.display.get_gc(), "信号牌说明");
    // Before any move, the rectangle reaches 2 pixels past the text on every side, starting at
    // (-2, -2).
    EXPECT_EQ(link->get_geometry(), CL_Rect(-2, -2, text.width + 2, text.height + 2));
    link->MoveTo(CL_Point(20, 30));
    EXPECT_EQ(link->get_geometry().get_top_left(), CL_Point(20, 30));
    // The 2-pixel margin on both sides adds 4 to each dimension of the text size.
    EXPECT_EQ(link->get_size(), CL_Size(text.width + 4, text.height + 4));
}

struct ClickCase {
    const char* name;
    const char* address;
    int button;
    bool opens;
};

class LinkClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(LinkClicks, OnlyALeftReleaseOnAWebAddressOpensIt)
{
    const ClickCase& c = GetParam();
    // The opener gathers the addresses the link opens during the test, so the test can compare
    // them with the case.
    testing_support::OpenedAddresses opener;
    TableBed bed;
    MakeLink(bed, c.address);
    bed.Click(30, 25, c.button);
    EXPECT_EQ(opener.opened, c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{});
}

// Only the left button on an http or https address opens it, and the upper-case scheme shows the
// scheme is matched case-insensitively. The right button, an empty address, a file address and a
// bare path open nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkClicks,
    ::testing::Values(ClickCase{"Web", "http://example.org/signal", CL_MOUSE_LEFT, true},
                      ClickCase{"SecureWeb", "HTTPS://example.org/", CL_MOUSE_LEFT, true},
                      ClickCase{"RightButton", "http://example.org/", CL_MOUSE_RIGHT, false},
                      ClickCase{"EmptyAddress", "", CL_MOUSE_LEFT, false},
                      ClickCase{"LocalProgram", "file:///bin/sh", CL_MOUSE_LEFT, false},
                      ClickCase{"BarePath", "/usr/bin/xterm", CL_MOUSE_LEFT, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Link, DrawnInTheHoverColourWhileThePointerIsOver)
{
    TableBed bed;
    auto* link = MakeLink(bed, "http://example.org/");
    link->SetColors(CL_Color(0, 0, 255), CL_Color(255, 0, 0));
    // Counts pixels of exactly one colour inside the link's rectangle, after forcing alpha to
    // opaque so the comparison matches qRgb values.
    auto inkOf = [&](QRgb colour) {
        bed.manager.render_windows();
        const QImage& buffer = bed.display.get_back_buffer();
        int count = 0;
        for (int y = 20; y < 20 + link->get_height(); ++y)
            for (int x = 20; x < 20 + link->get_width(); ++x)
                count += (buffer.pixel(x, y) | 0xFF000000u) == colour;
        return count;
    };
    // A threshold of 10 asks only for clearly visible ink, not for a pixel count that depends on
    // the font.
    EXPECT_GT(inkOf(qRgb(0, 0, 255)), 10);
    bed.Move(30, 25);
    EXPECT_TRUE(link->IsHover());
    EXPECT_GT(inkOf(qRgb(255, 0, 0)), 10);
    // While hovered, not one pixel keeps the normal colour.
    EXPECT_EQ(inkOf(qRgb(0, 0, 255)), 0);
    bed.Move(300, 300);
    EXPECT_FALSE(link->IsHover());
}

} // namespace
