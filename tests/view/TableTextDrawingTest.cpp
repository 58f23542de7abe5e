/*
 * Tests the table's text drawing helpers by drawing into an offscreen Canvas and reading its
 * pixels back. The DigitStrip cases draw numbers from a 12-cell CellSheet whose cells each have
 * their own colour, then check that every expected cell lands at its place and that nothing lies
 * beside the strip. The TextPainting fixture builds a font on the canvas's graphic context and
 * judges wrapping, ellipsis, alignment and clipping by where white ink appears. Every Canvas read
 * ends painting first, so reads must come after all drawing on that canvas.
 */
#include "view/TableTextDrawing.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QImage>
#include <vector>

#include "cl/CL_Font.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_Image.h"
#include "tests/widgets/WidgetTestBed.h"

using widgets_test::CellColour;
using widgets_test::CellSheet;
using widgets_test::TableBed;

namespace {

// Each digit cell is 6 pixels wide and 8 high; the tests step across cells by the width and sample
// the corner at offset (5, 7).
constexpr CL_Size DigitCell(6, 8);

// A black picture to draw on, read back pixel by pixel.
class Canvas {
public:
    // gc_ is built on picture_'s address, which works because picture_ is declared first and so is
    // constructed first; the black fill makes any drawn pixel non-zero in its colour bits.
    Canvas() : picture_(300, 120, QImage::Format_ARGB32_Premultiplied), gc_(&picture_) { picture_.fill(Qt::black); }

    CL_GraphicContext& Gc() { return gc_; }
    QRgb Pixel(int x, int y)
    {
        gc_.end_painting();
        // Full alpha is forced so results compare equal to qRgb and CellColour values, and an
        // untouched pixel equals qRgb(0, 0, 0).
        return picture_.pixel(x, y) | 0xFF000000u;
    }
    // Whether anything was drawn in the rows from `top` to `bottom` (exclusive).
    bool InkInRows(int top, int bottom)
    {
        gc_.end_painting();
        // Rows are clamped to the image, so out-of-range bounds are allowed; a range with top at
        // or past bottom returns false.
        for (int y = std::max(top, 0); y < std::min(bottom, picture_.height()); ++y)
            for (int x = 0; x < picture_.width(); ++x)
                if ((picture_.pixel(x, y) & 0xFFFFFFu) != 0)
                    return true;
        return false;
    }
    // The leftmost and rightmost columns with ink, or -1.
    std::pair<int, int> InkColumns()
    {
        gc_.end_painting();
        int left = -1;
        int right = -1;
        // Columns are scanned left to right, so the first inked column fixes left and right keeps
        // moving to the last one; with no ink both stay -1.
        for (int x = 0; x < picture_.width(); ++x)
            for (int y = 0; y < picture_.height(); ++y)
                if ((picture_.pixel(x, y) & 0xFFFFFFu) != 0) {
                    if (left < 0)
                        left = x;
                    right = x;
                }
        return {left, right};
    }

private:
    QImage picture_;
    CL_GraphicContext gc_;
};

// All text is drawn white so it stands out from the black canvas.
const CL_Colorf White(1.0f, 1.0f, 1.0f);

} // namespace

// Digit strips -------------------------------------------------------------------------

struct DigitCase {
    int value;
    bool showSign;
    int flags;
    int x;
    int y;
    // Indices into the 12-cell sheet: digits use their own index, and with showSign a negative
    // number starts with 11 and a positive one with 10, e.g. -15 gives {11, 1, 5}; without it the
    // sign is dropped.
    std::vector<int> cells;  // left to right
    int firstX;
    // firstX and top are where the first cell is expected; TextAlignMiddle raises it by 4 (half
    // the cell height) and TextAlignBottom by 8.
    int top;
};

// googletest prints a failing parameter with this instead of a raw byte dump.
void PrintTo(const DigitCase& value, std::ostream* os)
{
    *os << value.value << (value.showSign ? " signed" : "") << " flags " << value.flags;
}

class DigitStrip : public testing::TestWithParam<DigitCase> {};

TEST_P(DigitStrip, DrawsTheCellsInPlace)
{
    Canvas canvas;
    const CL_Image strip(CellSheet(12, 1, DigitCell));
    DrawDigitStrip(canvas.Gc(), strip, GetParam().x, GetParam().y, GetParam().value, GetParam().showSign,
                   GetParam().flags);
    const std::vector<int>& cells = GetParam().cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Cell i is expected at firstX + i * 6.
        const int cellX = GetParam().firstX + static_cast<int>(i) * DigitCell.width;
        // Sampling both the top-left and bottom-right pixel catches a cell shifted by a pixel or
        // cut short.
        EXPECT_EQ(canvas.Pixel(cellX, GetParam().top), CellColour(cells[i], 0)) << "cell " << i;
        EXPECT_EQ(canvas.Pixel(cellX + 5, GetParam().top + 7), CellColour(cells[i], 0)) << "cell " << i;
    }
    // The pixels just left of the first cell and just right of the last must stay black, so the
    // strip has exactly cells.size() cells.
    EXPECT_EQ(canvas.Pixel(GetParam().firstX - 1, GetParam().top), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(GetParam().firstX + static_cast<int>(cells.size()) * DigitCell.width, GetParam().top),
              qRgb(0, 0, 0));
}

// Three digits span 18 pixels, so TextAlignCenter starts at 50 - 9 and TextAlignRight at 50 - 18;
// Right together with Center acts as Center. The most negative int, written as -2147483647 - 1 to
// stay an int, draws the ten digits of its magnitude with no sign.
INSTANTIATE_TEST_SUITE_P(Values, DigitStrip, testing::Values(
    DigitCase{0, true, 0, 50, 20, {0}, 50, 20},
    DigitCase{-15, true, 0, 50, 20, {11, 1, 5}, 50, 20},
    DigitCase{-15, false, 0, 50, 20, {1, 5}, 50, 20},
    DigitCase{207, true, 0, 50, 20, {10, 2, 0, 7}, 50, 20},
    DigitCase{207, false, TextAlignCenter, 50, 20, {2, 0, 7}, 50 - 9, 20},
    DigitCase{207, false, TextAlignRight | TextAlignCenter, 50, 20, {2, 0, 7}, 50 - 9, 20},
    DigitCase{207, false, TextAlignRight, 50, 20, {2, 0, 7}, 50 - 18, 20},
    DigitCase{3, false, TextAlignMiddle, 50, 20, {3}, 50, 16},
    DigitCase{3, false, TextAlignBottom, 50, 20, {3}, 50, 12},
    DigitCase{-2147483647 - 1, false, 0, 10, 20, {2, 1, 4, 7, 4, 8, 3, 6, 4, 8}, 10, 20}));

// Text ---------------------------------------------------------------------------------

class TextPainting : public testing::Test {
protected:
    // canvas is declared before font, so its graphic context exists when the font is made on it.
    TextPainting() : font(canvas.Gc(), "宋体", 12) {}

    // Average width and height from the font metrics serve as the units for the rectangles below.
    int Average() const { return font.get_font_metrics().get_average_character_width(); }
    int Height() const { return font.get_font_metrics().get_height(); }

    Canvas canvas;
    CL_Font font;
};

TEST_F(TextPainting, WrappedTextBreaksAfterTheUnitsThatFit)
{
    // With a zero average width every rectangle below would collapse to nothing.
    ASSERT_GT(Average(), 0);
    // Room for eight and a half units. The spacing argument 4 shows in the second line's ink
    // ending by 2 * Height() + 4.
    const CL_Rect rect(0, 0, 8 * Average() + Average() / 2, 100);
    // Capitals have no descenders: a line's ink ends at its baseline.
    DrawWrappedText(canvas.Gc(), font, rect, "ABCDEFGH", White, 4, 0);
    EXPECT_TRUE(canvas.InkInRows(0, Height() + 1));
    // Eight capitals fit in eight units, so nothing may reach a second line.
    EXPECT_FALSE(canvas.InkInRows(Height() + 1, 100));

    Canvas second;  // the Chinese character needs two units: only one is left on the line
    DrawWrappedText(second.Gc(), font, rect, "ABCDEFG中", White, 4, 0);
    // "ABCDEFG" takes seven units, leaving one and a half, so the two-unit character moves to the
    // second line.
    EXPECT_TRUE(second.InkInRows(Height() + 1, 2 * Height() + 4 + 1));
    // Two rows of slack past the second line; no third line may appear.
    EXPECT_FALSE(second.InkInRows(2 * Height() + 4 + 3, 100));
}

TEST_F(TextPainting, WrappedTextNeedsTwoUnitsToALine)
{
    // A rectangle narrower than two units and an empty string both draw nothing; both go to the
    // same canvas, so no ink at all proves it for each.
    DrawWrappedText(canvas.Gc(), font, CL_Rect(0, 0, Average() + 1, 100), "abc", White, 0, 0);
    DrawWrappedText(canvas.Gc(), font, CL_Rect(0, 0, 200, 100), "", White, 0, 0);
    EXPECT_EQ(canvas.InkColumns().first, -1);
}

TEST_F(TextPainting, EllipsisPlacesAFittingNameByTheFlags)
{
    // A twenty-unit rectangle fits "abc", so right alignment must put all its ink in the right
    // half.
    const CL_Rect rect(10, 10, 10 + 20 * Average(), 40);
    DrawTextEllipsis(canvas.Gc(), font, rect, "abc", White, TextAlignRight);
    const auto [left, right] = canvas.InkColumns();
    EXPECT_GT(left, 10 + 10 * Average());
    EXPECT_LE(right, rect.right);
}

TEST_F(TextPainting, EllipsisStartsACutNameAtTheLeftEdge)
{
    // The long name does not fit six units, so despite TextAlignRight its ink must begin within
    // the first unit at the left edge.
    const CL_Rect rect(10, 10, 10 + 6 * Average(), 40);
    DrawTextEllipsis(canvas.Gc(), font, rect, "玩家名字很长的人", White, TextAlignRight);
    const auto [left, right] = canvas.InkColumns();
    EXPECT_GE(left, 10);
    EXPECT_LT(left, 10 + Average());
    EXPECT_GT(right, left);
}

TEST_F(TextPainting, AlignedTextHangsBelowItsPoint)
{
    // Right alignment ends the text left of x = 100 and no further left than its width; the text
    // lies entirely below y = 30.
    DrawAlignedText(canvas.Gc(), font, CL_Point(100, 30), "88", White, TextAlignRight);
    const auto [left, right] = canvas.InkColumns();
    EXPECT_LT(right, 100);
    EXPECT_GE(left, 100 - font.get_text_size(canvas.Gc(), "88").width);
    EXPECT_FALSE(canvas.InkInRows(0, 30));
    EXPECT_TRUE(canvas.InkInRows(30, 30 + Height()));
}

TEST_F(TextPainting, TextInRectIsClippedToItWhenAsked)
{
    TableBed bed;
    // Six wide letters in a one-unit rectangle: with bed.root passed, no ink may fall outside [50,
    // 50 + Average()).
    DrawTextInRect(canvas.Gc(), font, CL_Rect(50, 10, 50 + Average(), 40), "WWWWWW", White, 0, bed.root);
    const auto [left, right] = canvas.InkColumns();
    EXPECT_GE(left, 50);
    EXPECT_LT(right, 50 + Average());
}
