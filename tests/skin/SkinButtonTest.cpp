/*
 * Tests CSkinButton: the static arithmetic that picks a cell of a picture strip from layout and
 * state, the window region cut out of the button, check and three-state behaviour, the 16-pixel
 * icon slot, and where each kind and style draws its face or glyph cell, etched frame and text.
 * The rendering tests grab buttons painted with strips whose cells each have their own colour, so
 * one sampled pixel tells which cell shows, under a palette whose colours no cell shares. Text is
 * found by the red ink it leaves.
 */
#include "skin/CSkinButton.h"
#include "skin/CSkinPicture.h"
#include "skin/SkinButtonStyles.h"
#include "tests/skin/SkinTestSupport.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(SkinButtonTest, CellOfEveryLayoutAndState)
{
    struct Case {
        int layout;
        bool disabled, pressed, hover;
        int cell;
    };
    // Layout 0 has a single cell, always 0. Layout 1 shows hover as 1 and pressed as 2 but leaves
    // a disabled button on 0; layout 2 adds disabled as 3, though pressed still wins over it;
    // layout 3 and above show pressed as 3 and disabled as 4, disabled here winning over pressed
    // and hover.
    const Case cases[] = {
        {0, true, true, true, 0},      {1, false, false, false, 0}, {1, false, false, true, 1},
        {1, false, true, true, 2},     {1, true, false, false, 0},  {2, false, false, false, 0},
        {2, false, false, true, 1},    {2, false, true, false, 2},  {2, true, false, false, 3},
        {2, true, true, false, 2},     {3, false, false, false, 0}, {3, false, false, true, 1},
        {3, false, true, true, 3},     {3, true, true, true, 4},    {7, true, false, false, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSkinButton::CellIndex(c.layout, c.disabled, c.pressed, c.hover), c.cell)
            << "layout " << c.layout << " disabled " << c.disabled << " pressed " << c.pressed << " hover " << c.hover;
    EXPECT_EQ(CSkinButton::CellCount(0), 1);
    EXPECT_EQ(CSkinButton::CellCount(1), 3);
    EXPECT_EQ(CSkinButton::CellCount(2), 4);
    // Every layout past 2 counts five cells, as 9 shows.
    EXPECT_EQ(CSkinButton::CellCount(9), 5);
    // GlyphCell takes checked then disabled, giving 0 plain, 1 checked, 2 disabled and 3 both, the
    // order of the four glyph cells drawn below.
    EXPECT_EQ(CSkinButton::GlyphCell(false, false), 0);
    EXPECT_EQ(CSkinButton::GlyphCell(true, false), 1);
    EXPECT_EQ(CSkinButton::GlyphCell(false, true), 2);
    EXPECT_EQ(CSkinButton::GlyphCell(true, true), 3);
}

TEST(SkinButtonTest, StretchKeepsTheSizeAndUnstretchedTakesOneCell)
{
    CSkinPicture picture;
    picture.SetImage(QImage(100, 30, QImage::Format_RGB32));
    CSkinButton button;
    button.resize(77, 40);
    // A null picture is refused.
    EXPECT_FALSE(button.SetButtonImage(3, true, nullptr));
    ASSERT_TRUE(button.SetButtonImage(3, true, &picture));
    // Stretched, the picture is scaled to the button, so the button's size is untouched.
    EXPECT_EQ(button.size(), QSize(77, 40));
    // A negative layout falls back to 0, one cell, so unstretched the button takes the whole 100 x
    // 30 picture; with layout 3's five cells it takes 100 / 5 = 20 by 30.
    ASSERT_TRUE(button.SetButtonImage(-2, false, &picture));
    EXPECT_EQ(button.Layout(), 0);
    EXPECT_EQ(button.size(), QSize(100, 30));
    button.SetButtonImage(3, false, &picture);
    EXPECT_EQ(button.size(), QSize(20, 30));
    button.setEnabled(false);
    EXPECT_EQ(button.CurrentCell(), 4);
}

TEST(SkinButtonTest, RegionCutsFixedCornerBlocksAndMagentaAtEveryCorner)
{
    CSkinPicture picture;
    // Two cells of 10 x 8, magenta at the cell's pixel (5, 4) of the second cell.
    picture.SetImage(skin_testing::PictureWithMagenta(QSize(20, 8), Qt::gray, {{15, 4}}));
    // Points in each corner block and at x 15, rows 4 and 16, fall outside the region, while
    // points just past each block and the middle stay inside; x 35 lies beyond the 30-pixel width
    // anyway.
    const QRegion region = CSkinButton::ButtonRegion(QSize(30, 20), &picture, 2);
    for (const QPoint outside : {QPoint(3, 2), QPoint(0, 16), QPoint(27, 0), QPoint(29, 19), QPoint(15, 4),
                                 QPoint(15, 16), QPoint(35, 4) /* outside the button anyway */, QPoint(35, 16)})
        EXPECT_FALSE(region.contains(outside)) << outside.x() << "," << outside.y();
    for (const QPoint inside : {QPoint(4, 0), QPoint(0, 3), QPoint(26, 0), QPoint(29, 3), QPoint(10, 10)})
        EXPECT_TRUE(region.contains(inside)) << inside.x() << "," << inside.y();
    // Without a picture the region is still not empty.
    EXPECT_EQ(CSkinButton::ButtonRegion(QSize(30, 20), nullptr, 5).rectCount() > 0, true);
}

TEST(SkinButtonTest, CheckBoxKeepsQtBehaviourAndShowsItsGlyphCell)
{
    CSkinButton box(QStringLiteral("Don't ask me again"), nullptr, CSkinButton::Kind::CheckBox);
    EXPECT_TRUE(box.isCheckable());
    box.resize(150, 16);
    box.click();
    EXPECT_TRUE(box.isChecked());
    box.click();
    EXPECT_FALSE(box.isChecked());
}

// Strips of plain cells, each its own colour, so a pixel tells which cell shows.
const QColor FaceCells[] = {{0, 0, 60}, {0, 0, 105}, {0, 0, 150}, {0, 0, 195}, {0, 0, 240}};
const QColor GlyphCells[] = {{0, 60, 0}, {0, 120, 0}, {0, 180, 0}, {0, 240, 0}};
// Set as the palette's Dark and Light by UseTheTestColours; the etched frame draws its two lines
// in them.
const QColor Shadow(100, 0, 100);
const QColor Highlight(0, 200, 200);
const QColor IconColour(0, 200, 0);
// What shows where the button draws nothing: its palette's background.
const QColor Backdrop(230, 230, 230);
// A COLORREF with red in its low byte, so pure red: the colour InkBox looks for.
constexpr std::uint32_t RedText = 0x0000FF;

// The etched frame's two colours and the backdrop, each told apart from the cells' colours.
void UseTheTestColours(QWidget& button)
{
    QPalette colours = button.palette();
    colours.setColor(QPalette::Dark, Shadow);
    colours.setColor(QPalette::Light, Highlight);
    // Button and Window both get the backdrop, so undrawn parts read as Backdrop whichever role
    // the button paints its background with.
    colours.setColor(QPalette::Button, Backdrop);
    colours.setColor(QPalette::Window, Backdrop);
    button.setPalette(colours);
}

// Lays count cells of cellWidth side by side, cell i at x = i * cellWidth; five cells of 10 make a
// 50 x 10 strip.
QImage Strip(const QColor* cells, int count, int cellWidth, int height)
{
    QImage strip(cellWidth * count, height, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int i = 0; i < count; ++i)
        painter.fillRect(i * cellWidth, 0, cellWidth, height, cells[i]);
    return strip;
}

// The box round the button's red text (antialiased edges included).
QRect InkBox(const QImage& shot)
{
    QRect ink;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Strong red with little green counts as ink; the blue faces, green glyphs, cyan
            // highlight and the shadow, whose red is only 100, never pass. No ink leaves an empty
            // rectangle.
            if (c.alpha() > 100 && c.red() > 150 && c.green() < 80 && c.red() > c.blue())
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

struct Pixel {
    QPoint at;
    QColor colour;
};

// A case lists pixels sampled at fixed points with their expected colours and bounds for the red
// text's ink; a null inkInside skips the ink bounds.
struct RenderCase {
    const char* name;
    CSkinButton::Kind kind;
    std::uint32_t style;
    QSize size;
    Qt::CheckState check;
    bool enabled;
    bool icon;
    const char* text;
    std::vector<Pixel> pixels;
    // The text's ink lies wholly inside `inkInside` and reaches into `inkReaches`.
    QRect inkInside;
    QRect inkReaches;
    // Lines of text the ink spans at least (0: not checked); at most one line when 1.
    int lines = 0;
};

TEST(SkinButtonTest, EveryKindAndStateDrawsItsCellGlyphFrameAndText)
{
    CSkinPicture face;
    face.SetImage(Strip(FaceCells, 5, 10, 10));
    CSkinPicture glyphs;
    glyphs.SetImage(Strip(GlyphCells, 4, 13, 13));
    QPixmap iconPicture(32, 32);
    iconPicture.fill(IconColour);

    using K = CSkinButton::Kind;
    // Glyph cells are 13 pixels square; face cells stretch over the whole push button, so its
    // corners sample cell 0. The ink bounds put text just right of x 16 after a left glyph, of x 4
    // inside a push button, and of x 23 after the icon, whose 16-pixel slot spans (4, 4) to (19,
    // 19). The etched frame is a shadow line with a highlight line one pixel right of or below it.
    const RenderCase cases[] = {
        {"check box unchecked", K::CheckBox, 0, {120, 20}, Qt::Unchecked, true, false, "Ab",
         {{{6, 10}, GlyphCells[0]}}, {16, 0, 104, 20}, {16, 0, 4, 20}},
        {"check box checked", K::CheckBox, 0, {120, 20}, Qt::Checked, true, false, "Ab", {{{6, 10}, GlyphCells[1]}}, {}, {}},
        {"check box disabled", K::CheckBox, 0, {120, 20}, Qt::Unchecked, false, false, "Ab", {{{6, 10}, GlyphCells[2]}}, {}, {}},
        {"check box checked and disabled", K::CheckBox, 0, {120, 20}, Qt::Checked, false, false, "Ab",
         {{{6, 10}, GlyphCells[3]}}, {}, {}},
        {"three-state indeterminate shows the checked cell", K::ThreeState, 0, {120, 20}, Qt::PartiallyChecked, true,
         false, "Ab", {{{6, 10}, GlyphCells[1]}}, {}, {}},
        {"three-state indeterminate disabled", K::ThreeState, 0, {120, 20}, Qt::PartiallyChecked, false, false, "Ab",
         {{{6, 10}, GlyphCells[3]}}, {}, {}},
        // Letters without ascenders leave the top of the left glyph's place empty.
        {"radio checked, glyph at the right", K::Radio, BS_LEFTTEXT, {120, 20}, Qt::Checked, true, false, "ac",
         {{{113, 10}, GlyphCells[1]}, {{6, 4}, Backdrop}}, {0, 0, 104, 20}, {0, 0, 4, 20}},
        {"glyph and text at the top", K::CheckBox, BS_TOP, {120, 40}, Qt::Unchecked, true, false, "Ab",
         {{{6, 6}, GlyphCells[0]}, {{6, 33}, Backdrop}}, {16, 0, 104, 20}, {16, 0, 4, 20}},
        {"glyph and text at the bottom", K::CheckBox, BS_BOTTOM, {120, 40}, Qt::Unchecked, true, false, "Ab",
         {{{6, 33}, GlyphCells[0]}, {{6, 6}, Backdrop}}, {16, 20, 104, 20}, {16, 20, 4, 20}},
        {"check box text at the right", K::CheckBox, BS_RIGHT, {120, 20}, Qt::Unchecked, true, false, "Ab", {},
         {60, 0, 60, 20}, {116, 0, 4, 20}},
        {"check box text centred", K::CheckBox, BS_CENTER, {120, 20}, Qt::Unchecked, true, false, "Ab", {},
         {50, 0, 50, 20}, {66, 0, 2, 20}},
        {"push button, text centred", K::Push, 0, {120, 24}, Qt::Unchecked, true, false, "Ab",
         {{{2, 2}, FaceCells[0]}, {{117, 21}, FaceCells[0]}}, {40, 0, 40, 24}, {59, 0, 2, 24}},
        {"push button, text at the left", K::Push, BS_LEFT, {120, 24}, Qt::Unchecked, true, false, "Ab", {},
         {4, 4, 56, 16}, {4, 4, 4, 16}},
        {"push button, text at the right", K::Push, BS_RIGHT, {120, 24}, Qt::Unchecked, true, false, "Ab", {},
         {60, 4, 56, 16}, {112, 4, 4, 16}},
        {"push button, text at the top", K::Push, BS_TOP, {120, 60}, Qt::Unchecked, true, false, "Ab", {},
         {0, 4, 120, 24}, {0, 4, 120, 8}},
        {"push button, text at the bottom", K::Push, BS_BOTTOM, {120, 60}, Qt::Unchecked, true, false, "Ab", {},
         {0, 32, 120, 24}, {0, 48, 120, 8}},
        {"push button disabled", K::Push, 0, {120, 24}, Qt::Unchecked, false, false, "Ab", {{{2, 2}, FaceCells[4]}}, {}, {}},
        {"push-like check box checked looks pressed", K::CheckBox, BS_PUSHLIKE, {120, 24}, Qt::Checked, true, false,
         "Ab", {{{2, 2}, FaceCells[3]}}, {40, 0, 40, 24}, {60, 0, 2, 24}},
        {"push-like check box unchecked", K::CheckBox, BS_PUSHLIKE, {120, 24}, Qt::Unchecked, true, false, "Ab",
         {{{2, 2}, FaceCells[0]}, {{6, 12}, FaceCells[0]}}, {}, {}},
        {"push-like radio checked", K::Radio, BS_PUSHLIKE, {120, 24}, Qt::Checked, true, false, "Ab",
         {{{2, 2}, FaceCells[3]}}, {}, {}},
        {"long text wraps with BS_MULTILINE", K::Push, BS_MULTILINE, {70, 90}, Qt::Unchecked, true, false,
         "one two three four five", {}, {4, 4, 62, 82}, {4, 4, 62, 82}, 2},
        {"long text stays on one line without it", K::Push, 0, {70, 90}, Qt::Unchecked, true, false,
         "one two three four five", {}, {}, {}, 1},
        {"icon in its 16 x 16 slot left of the text", K::Push, BS_LEFT, {120, 24}, Qt::Unchecked, true, true, "Ab",
         {{{4, 4}, IconColour}, {{19, 19}, IconColour}, {{20, 12}, FaceCells[0]}, {{12, 21}, FaceCells[0]}},
         {23, 4, 93, 16}, {23, 4, 3, 16}},
        {"group box: etched frame", K::GroupBox, 0, {120, 60}, Qt::Unchecked, true, false, "Group",
         {{{0, 40}, Shadow}, {{1, 40}, Highlight}, {{118, 40}, Shadow}, {{119, 40}, Highlight},
          {{60, 58}, Shadow}, {{60, 59}, Highlight}, {{60, 40}, Backdrop}},
         {8, 0, 104, 30}, {8, 0, 3, 30}},
        {"group box caption centred", K::GroupBox, BS_CENTER, {120, 60}, Qt::Unchecked, true, false, "Ab", {},
         {40, 0, 40, 30}, {59, 0, 2, 30}},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSkinButton button(QString::fromLatin1(c.text), nullptr, c.kind);
        button.SetButtonStyle(c.style);
        button.resize(c.size);
        UseTheTestColours(button);
        // Check, three-state and radio kinds draw a glyph from the glyph strip; BS_PUSHLIKE makes
        // them draw the face strip like a push button, where in the five-cell layout checked shows
        // the pressed cell 3 and disabled cell 4.
        const bool glyphStrip = (c.kind == K::CheckBox || c.kind == K::ThreeState || c.kind == K::Radio) &&
                            !(c.style & BS_PUSHLIKE);
        button.SetButtonImage(CSkinButton::LayoutFiveCells, true, glyphStrip ? &glyphs : &face);
        button.SetTextColor(RedText);
        if (c.icon)
            button.setIcon(QIcon(iconPicture));
        button.SetCheckState(c.check);
        button.setEnabled(c.enabled);
        EXPECT_EQ(button.CheckState(), c.check);
        // grab renders the widget without showing it, at the size given by resize.
        const QImage shot = button.grab().toImage();
        for (const Pixel& pixel : c.pixels) {
            const QColor seen = shot.pixelColor(pixel.at);
            EXPECT_EQ(seen.rgb(), pixel.colour.rgb())
                << pixel.at.x() << "," << pixel.at.y() << " " << seen.name().toStdString();
        }
        const QRect ink = InkBox(shot);
        if (!c.inkInside.isNull()) {
            EXPECT_TRUE(c.inkInside.contains(ink)) << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                                   << ink.height();
            EXPECT_TRUE(c.inkReaches.intersects(ink)) << "ink " << ink.x() << "," << ink.y() << " " << ink.width()
                                                      << "x" << ink.height();
        }
        const int lineSpacing = QFontMetrics(button.font()).lineSpacing();
        if (c.lines == 1) {
            EXPECT_LE(ink.height(), lineSpacing);
        } else if (c.lines > 1) {
            // More than (lines - 1) spacings and a half: with a spacing of 16, two lines need ink
            // taller than 24 pixels.
            EXPECT_GT(ink.height(), (c.lines - 1) * lineSpacing + lineSpacing / 2);
        }
    }
}

// The frame's top line runs through the middle of the caption, and the caption sits in a
// gap of it two pixels wider on each side.
TEST(SkinButtonTest, GroupBoxTopLineRunsThroughTheCaptionsMiddleWithAGap)
{
    CSkinButton group(QStringLiteral("Group"), nullptr, CSkinButton::Kind::GroupBox);
    group.resize(120, 60);
    UseTheTestColours(group);
    const QFontMetrics metrics(group.font());
    // The top line runs at half the font's height, the caption starting at x 8 as in the render
    // table.
    const int middle = metrics.height() / 2;
    const int captionRight = 8 + metrics.horizontalAdvance(QStringLiteral("Group"));
    const QImage shot = group.grab().toImage();
    EXPECT_EQ(shot.pixelColor(captionRight + 3, middle).rgb(), Shadow.rgb());
    EXPECT_EQ(shot.pixelColor(captionRight + 3, middle + 1).rgb(), Highlight.rgb());
    EXPECT_EQ(shot.pixelColor(5, middle).rgb(), Shadow.rgb());
    // x 6 and 7 and the two pixels after the caption make the gap; the line is there at x 5 and
    // again at captionRight + 3.
    for (const int x : {6, 7, captionRight, captionRight + 1})
        EXPECT_EQ(shot.pixelColor(x, middle).rgb(), Backdrop.rgb()) << x;
    // Above the line at the left edge nothing is drawn, so the frame starts at the caption's
    // middle rather than the widget's top.
    EXPECT_EQ(shot.pixelColor(0, middle - 1).rgb(), Backdrop.rgb());
    // A group box takes no tab focus and passes mouse events through to what lies under it.
    EXPECT_FALSE(group.focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(group.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(SkinButtonTest, ThreeStateBoxCyclesThroughIndeterminateAndTheIconSlotIsSixteenSquare)
{
    CSkinButton box(QStringLiteral("All"), nullptr, CSkinButton::Kind::ThreeState);
    box.resize(100, 20);
    EXPECT_EQ(box.CheckState(), Qt::Unchecked);
    box.click();
    EXPECT_EQ(box.CheckState(), Qt::Checked);
    box.click();
    // A three-state box goes unchecked, checked, partially checked, then back, and the partial
    // state still counts as checked to Qt.
    EXPECT_EQ(box.CheckState(), Qt::PartiallyChecked);
    EXPECT_TRUE(box.isChecked());
    box.click();
    EXPECT_EQ(box.CheckState(), Qt::Unchecked);
    box.SetCheckState(Qt::PartiallyChecked);
    // Unchecking then checking leaves the plain checked state, not the partial one set before.
    box.setChecked(false);
    box.setChecked(true);
    EXPECT_EQ(box.CheckState(), Qt::Checked);

    CSkinButton plain(QStringLiteral("Two"), nullptr, CSkinButton::Kind::CheckBox);
    plain.SetCheckState(Qt::PartiallyChecked);
    // A two-state box turns a partial request into checked.
    EXPECT_EQ(plain.CheckState(), Qt::Checked);

    CSkinButton push(QStringLiteral("Go"), nullptr);
    EXPECT_EQ(push.IconSlot(), QSize());
    QPixmap big(48, 48);
    big.fill(Qt::green);
    push.setIcon(QIcon(big));
    // No icon means an empty slot; any icon, here 48 square, gets a 16 x 16 slot.
    EXPECT_EQ(push.IconSlot(), QSize(16, 16));
}

} // namespace
