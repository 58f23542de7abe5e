/*
 * Draws numbers from a digit-image strip, plus text aligned to a point, inside a rect, wrapped
 * over lines, or cut short with an ellipsis. Alignment comes from flag bits, where centre beats
 * right and middle beats bottom. Text is placed by its baseline, which starts at the top plus the
 * font height. Wrapping and cutting measure width in characters, using the font's average
 * character width, and leave the splitting of GBK text to GbkTextCut.
 */
#include "view/TableTextDrawing.h"

#include <cstdlib>
#include <string_view>

#include "cl/CL_Font.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_Image.h"
#include "view/GbkTextCut.h"

namespace {

// The strip holds the digits 0 to 9 in cells 0 to 9, followed by the plus and minus signs.
constexpr int PlusCell = 10;
constexpr int MinusCell = 11;
constexpr char Ellipsis[] = "...";

bool Has(int flags, int flag)
{
    return (flags & flag) != 0;
}

bool AlignsCenter(int flags) { return Has(flags, TextAlignCenter); }
// Right alignment counts only when centre is not set; bottom, below, counts only when middle is
// not set.
bool AlignsRight(int flags) { return !AlignsCenter(flags) && Has(flags, TextAlignRight); }
bool AlignsMiddle(int flags) { return Has(flags, TextAlignMiddle); }
bool AlignsBottom(int flags) { return !AlignsMiddle(flags) && Has(flags, TextAlignBottom); }

int FontHeight(const CL_Font& font)
{
    return font.get_font_metrics().get_height();
}

// Characters of one GBK unit that fit the width; 0 when the font has no average width.
std::size_t UnitsPerWidth(const CL_Font& font, int width)
{
    // Example: a width of 100 with an average character width of 7 gives 14 characters.
    const int average = font.get_font_metrics().get_average_character_width();
    if (average <= 0 || width <= 0)
        return 0;
    return static_cast<std::size_t>(width / average);
}

int DigitCount(unsigned long long magnitude)
{
    // Zero still counts as one digit; 12345 gives 5.
    int digits = 1;
    for (; magnitude >= 10; magnitude /= 10)
        ++digits;
    return digits;
}

void DrawStripCell(CL_GraphicContext& gc, const CL_Image& strip, int cell, int cellWidth, int x, int y)
{
    const int height = strip.get_height();
    // Copies one whole-height cell of the strip to (x, y) at its own size.
    strip.draw(gc, CL_Rect(cell * cellWidth, 0, (cell + 1) * cellWidth, height),
               CL_Rect(x, y, x + cellWidth, y + height));
}

} // namespace

void DrawDigitStrip(CL_GraphicContext& gc, const CL_Image& strip, int x, int y, int value, bool showSign,
                    int flags)
{
    if (strip.is_null())
        return;
    const int cellWidth = strip.get_width() / DigitStripCells;
    // Works on long long, so the magnitude of the most negative int can be represented.
    unsigned long long magnitude = static_cast<unsigned long long>(std::llabs(static_cast<long long>(value)));
    // Zero never gets a sign, even when showSign is set.
    const bool drawsSign = showSign && value != 0;
    const int cells = DigitCount(magnitude) + (drawsSign ? 1 : 0);

    // cellX is where the rightmost digit goes; example: -42 with a sign, cells 10 wide and x 100
    // puts the digits at 120 and 110 and the minus at 100 by default; right alignment uses 90, 80
    // and 70, and centring uses 105, 95 and 85.
    int cellX = x + cells * cellWidth - cellWidth;
    if (AlignsCenter(flags))
        cellX = x + (cells * cellWidth) / 2 - cellWidth;
    else if (AlignsRight(flags))
        cellX = x - cellWidth;
    int top = y;
    if (AlignsMiddle(flags))
        top = y - strip.get_height() / 2;
    else if (AlignsBottom(flags))
        top = y - strip.get_height();

    // Draws from the last digit leftward; a do loop makes zero draw a single "0".
    do {
        DrawStripCell(gc, strip, static_cast<int>(magnitude % 10), cellWidth, cellX, top);
        cellX -= cellWidth;
        magnitude /= 10;
    } while (magnitude != 0);
    if (drawsSign)
        DrawStripCell(gc, strip, value > 0 ? PlusCell : MinusCell, cellWidth, cellX, top);
}

void DrawAlignedText(CL_GraphicContext& gc, const CL_Font& font, const CL_Point& point, const std::string& text,
                     const CL_Colorf& colour, int flags)
{
    const int fontHeight = FontHeight(font);
    const CL_Size size = font.get_text_size(gc, text);
    // The point is the text's top, so the baseline starts one font height below it.
    CL_Point baseline(point.x, point.y + fontHeight);
    if (AlignsCenter(flags))
        baseline.x -= size.width / 2;
    else if (AlignsRight(flags))
        baseline.x -= size.width;
    if (AlignsMiddle(flags))
        baseline.y += size.height / 2;
    else if (AlignsBottom(flags))
        baseline.y += fontHeight;
    font.draw_text(gc, static_cast<float>(baseline.x), static_cast<float>(baseline.y), text, colour);
}

void DrawTextInRect(CL_GraphicContext& gc, const CL_Font& font, const CL_Rect& rect, const std::string& text,
                    const CL_Colorf& colour, int flags, CL_GUIComponent* clipComponent)
{
    const CL_Size size = font.get_text_size(gc, text);
    CL_Point baseline(rect.left, rect.top + FontHeight(font));
    if (AlignsCenter(flags))
        baseline.x += (rect.get_width() - size.width) / 2;
    else if (AlignsRight(flags))
        baseline.x += rect.get_width() - size.width;
    if (AlignsMiddle(flags))
        baseline.y += (rect.get_height() - size.height) / 2;
    else if (AlignsBottom(flags))
        baseline.y += rect.get_height() - size.height;

    // Clipping to the rect lasts only for this draw; without a component the text is drawn
    // unclipped.
    if (clipComponent)
        clipComponent->set_cliprect(gc, rect);
    font.draw_text(gc, static_cast<float>(baseline.x), static_cast<float>(baseline.y), text, colour);
    if (clipComponent)
        clipComponent->reset_cliprect(gc);
}

void DrawWrappedText(CL_GraphicContext& gc, const CL_Font& font, const CL_Rect& rect, const std::string& text,
                     const CL_Colorf& colour, unsigned char lineGap, int flags)
{
    // Each line holds at most as many characters as the estimate fits, and nothing is drawn when
    // the wrap gives no lines.
    const std::vector<std::string_view> lines = GbkTextCut::Wrap(text, UnitsPerWidth(font, rect.get_width()));
    if (lines.empty())
        return;
    const int fontHeight = FontHeight(font);
    const int lineHeight = fontHeight + lineGap;
    const int linesHeight = lineHeight * static_cast<int>(lines.size());
    float baseline = static_cast<float>(rect.top + fontHeight);
    // Example: top 0, height 100, font 16, gap 4 and three lines give a block of 60 and a first
    // baseline of 36.
    if (AlignsMiddle(flags))
        baseline = rect.top + (rect.get_height() - linesHeight) / 2.0f + fontHeight;
    else if (AlignsBottom(flags))
        baseline = static_cast<float>(rect.bottom - linesHeight + fontHeight);
    // A fractional middle baseline is truncated to a whole pixel.
    int y = static_cast<int>(baseline);

    // Every line but the last starts at the left edge; only the last follows the horizontal flags.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        font.draw_text(gc, static_cast<float>(rect.left), static_cast<float>(y), std::string(lines[i]), colour);
        y += lineHeight;
    }
    const std::string last(lines.back());
    const int lastWidth = font.get_text_size(gc, last).width;
    int x = rect.left;
    if (AlignsCenter(flags))
        x = rect.left + (rect.get_width() - lastWidth) / 2;
    else if (AlignsRight(flags))
        x = rect.left + rect.get_width() - lastWidth;
    font.draw_text(gc, static_cast<float>(x), static_cast<float>(y), last, colour);
}

void DrawTextEllipsis(CL_GraphicContext& gc, const CL_Font& font, const CL_Rect& rect, const std::string& text,
                      const CL_Colorf& colour, int flags)
{
    const std::size_t units = UnitsPerWidth(font, rect.get_width());
    // With room for one character or none, nothing is drawn.
    if (units <= 1)
        return;
    const std::optional<std::string_view> kept = GbkTextCut::EllipsisKeep(text, units);
    // No cut means the whole text fits, so it is drawn normally with no clipping.
    if (!kept) {
        DrawTextInRect(gc, font, rect, text, colour, flags);
        return;
    }
    const int fontHeight = FontHeight(font);
    int baseline = rect.top + fontHeight;
    // With bottom alignment the baseline sits on the rect's bottom edge.
    if (AlignsMiddle(flags))
        baseline = rect.top + (rect.get_height() - fontHeight) / 2 + fontHeight;
    else if (AlignsBottom(flags))
        baseline = rect.bottom;
    const std::string keptText(*kept);
    // The kept part always starts at the left edge, whatever the horizontal flags, and the dots
    // follow right after its measured width.
    font.draw_text(gc, static_cast<float>(rect.left), static_cast<float>(baseline), keptText, colour);
    const int dotsX = rect.left + font.get_text_size(gc, keptText).width;
    font.draw_text(gc, static_cast<float>(dotsX), static_cast<float>(baseline), Ellipsis, colour);
}
