/*
 * Draws button pictures as a horizontal strip of equal cells, one per state. Paint clears a
 * transparent strip, then for each cell moves and clips the painter to that cell and hands it to
 * PaintCell with the state StateOfCell picks. PaintCell either draws the round close disc, or
 * draws a shadow, the rounded body and then the caption. Each of these starts from the style's
 * base colours in ColoursOf and changes a copy of them for the state, so the styles share one
 * shape and differ only in colour and caption treatment.
 */
#include "tools/gamefolder/ButtonStripPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "tools/gamefolder/TableLook.h"

namespace {

// The four colours a style starts from; PaintBody and PaintClose change copies of them for each
// state, while PaintCaption reads only the text colour.
struct BodyColours {
    QColor top;
    QColor bottom;
    QColor border;
    QColor text;
};

// Tool and Plain share the dark green glass with gold text and a dark gold border; the empty
// fallback after the switch is reached only for a value outside the enum.
BodyColours ColoursOf(ButtonStripPainter::Style style)
{
    using Style = ButtonStripPainter::Style;
    switch (style) {
    case Style::Action: return {QColor(255, 196, 84), QColor(214, 118, 22), QColor(120, 58, 8), Qt::white};
    case Style::Bid: return {QColor(92, 156, 236), QColor(30, 78, 170), QColor(14, 38, 96), Qt::white};
    case Style::Suit: return {QColor(255, 252, 240), QColor(226, 216, 190), QColor(120, 100, 60), TableLook::Ink};
    case Style::Tool:
    case Style::Plain: return {QColor(40, 92, 64, 235), QColor(12, 44, 28, 235), TableLook::GoldDark, TableLook::Gold};
    case Style::Close: return {QColor(220, 90, 70), QColor(150, 30, 24), QColor(90, 14, 10), Qt::white};
    }
    return {};
}

QColor Greyed(const QColor& colour)
{
    const int grey = qGray(colour.rgb());
    // Mixes three parts of the colour's grey with one part of mid-grey 128, rounded down, so light
    // and dark colours both move toward the middle: grey 200 gives 182 and grey 0 gives 32, while
    // alpha is kept.
    const int mixed = (grey * 3 + 128) / 4;
    return QColor(mixed, mixed, mixed, colour.alpha());
}

// The largest font not above `preferred` whose text fits `width`.
QFont FittingFont(const QString& text, int preferred, qreal width)
{
    // Tries each size from `preferred` down to 9; when none fits, size 8 is returned whether it
    // fits or not, and a preferred size of 8 or less skips the loop straight to 8.
    for (int size = preferred; size > 8; --size) {
        const QFont font = TableLook::Font(size, true);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            return font;
    }
    return TableLook::Font(8, true);
}

} // namespace

QImage ButtonStripPainter::Paint(const Face& face, QSize cell, int cells)
{
    // The strip is `cells` cells wide and one cell high, so cell `index` starts at x = index ×
    // cell width.
    QImage strip = TableLook::Blank(cell.width() * cells, cell.height());
    QPainter painter(&strip);
    TableLook::Prepare(painter);
    for (int index = 0; index < cells; ++index) {
        // save and restore keep each cell's translation and clip from adding up across cells.
        painter.save();
        painter.translate(index * cell.width(), 0);
        // The clip stops shadows and wide text from spilling into the neighbouring state's cell.
        painter.setClipRect(QRect(QPoint(0, 0), cell));
        PaintCell(painter, face, cell, StateOfCell(index, cells));
        painter.restore();
    }
    return strip;
}

ButtonStripPainter::State ButtonStripPainter::StateOfCell(int cell, int cells)
{
    // Only the last cell of a strip of four or more is Disabled; four cells give Normal, Hover,
    // Pressed, Disabled, while three cells give Normal, Hover, Pressed and the third serves for
    // both pressed and disabled.
    if (cell == cells - 1 && cells >= 4)
        return State::Disabled;
    switch (cell) {
    case 0: return State::Normal;
    case 1: return State::Hover;
    default: return State::Pressed;
    }
}

void ButtonStripPainter::PaintCell(QPainter& painter, const Face& face, QSize cell, State state)
{
    const qreal sink = state == State::Pressed ? 1 : 0;
    // The body leaves one pixel at the left, right and top and two at the bottom for the shadow,
    // and Pressed moves it one pixel down: a 64×28 cell gives a 62×25 body at (1, 1), or at (1, 2)
    // when pressed.
    const QRectF body = QRectF(1, 1 + sink, cell.width() - 2, cell.height() - 3);
    // Close buttons draw neither shadow, body nor caption; PaintClose draws the whole cell.
    if (face.style == Style::Close) {
        PaintClose(painter, body, state);
        return;
    }
    // A soft shadow under the raised states.
    if (state != State::Pressed) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 70));
        // The corner radius is a third of the body height but never over 7: a 25-pixel body gives
        // 7, an 18-pixel body gives 6.
        const qreal radius = std::min<qreal>(7, body.height() / 3);
        painter.drawRoundedRect(body.translated(0, 1.5), radius, radius);
    }
    PaintBody(painter, face.style, body, state);
    PaintCaption(painter, face, body, state);
}

void ButtonStripPainter::PaintBody(QPainter& painter, Style style, const QRectF& body, State state)
{
    BodyColours colours = ColoursOf(style);
    // Hover lightens both gradient ends by 18%; Pressed swaps the ends so the body runs dark to
    // light and darkens the new top; Disabled greys top, bottom and border, and PaintCaption
    // handles the disabled text.
    if (state == State::Hover) {
        colours.top = colours.top.lighter(118);
        colours.bottom = colours.bottom.lighter(118);
    } else if (state == State::Pressed) {
        std::swap(colours.top, colours.bottom);
        colours.top = colours.top.darker(110);
    } else if (state == State::Disabled) {
        colours.top = Greyed(colours.top);
        colours.bottom = Greyed(colours.bottom);
        colours.border = Greyed(colours.border);
    }
    const qreal radius = std::min<qreal>(7, body.height() / 3);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, colours.top);
    fill.setColorAt(1, colours.bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(colours.border, 1.2));
    // Inset by half a pixel so the 1.2-pixel border is drawn inside the body rather than half
    // outside it.
    painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // A glassy highlight on the upper half.
    QLinearGradient shine(body.topLeft(), QPointF(body.left(), body.center().y()));
    shine.setColorAt(0, QColor(255, 255, 255, state == State::Disabled ? 40 : 90));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    // The shine covers the upper half inset by 2 pixels and fades to transparent at the body's
    // vertical centre; it is weaker on the disabled cell.
    painter.drawRoundedRect(body.adjusted(2, 2, -2, -body.height() / 2), radius - 1, radius - 1);
    // Only the dark glass styles get a gold inner rim on hover.
    if (state == State::Hover && (style == Style::Tool || style == Style::Plain)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(TableLook::Gold, 1.2));
        painter.drawRoundedRect(body.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
}

void ButtonStripPainter::PaintCaption(QPainter& painter, const Face& face, const QRectF& body, State state)
{
    const BodyColours colours = ColoursOf(face.style);
    // The text colour is used only for the shadowed caption; Suit faces draw their caption in ink,
    // without a shadow, below.
    const QColor text = state == State::Disabled ? QColor(214, 214, 214) : colours.text;
    const bool darkText = face.style == Style::Suit;
    const qreal inner = body.width() - 10;
    QRectF captionBox = body;
    if (!face.glyph.isEmpty()) {
        // The glyph is 72% of the body height when alone and 62% beside a caption: a 25-pixel body
        // gives 18 or 15.
        const int glyphSize = static_cast<int>(body.height() * (face.caption.isEmpty() ? 0.72 : 0.62));
        const QFont glyphFont = TableLook::Font(glyphSize, true);
        const qreal glyphWidth = QFontMetricsF(glyphFont).horizontalAdvance(face.glyph);
        QRectF glyphBox = body;
        // With a caption the glyph sits in a box starting 4 pixels in and just wider than the
        // glyph, and the caption takes the space right of it; without one the glyph centres on the
        // whole body.
        if (!face.caption.isEmpty()) {
            glyphBox.setLeft(body.left() + 4);
            glyphBox.setWidth(glyphWidth + 2);
            captionBox.setLeft(glyphBox.right());
        }
        const QColor glyphColour = state == State::Disabled ? Greyed(face.glyphColour) : face.glyphColour;
        painter.setFont(glyphFont);
        painter.setPen(glyphColour);
        painter.drawText(glyphBox, Qt::AlignCenter, face.glyph);
    }
    if (face.caption.isEmpty())
        return;
    // The caption starts at 52% of the body height, capped at 18, and shrinks until it fits the
    // narrower of the body less 10 pixels and the caption box less 4: a 62×25 body starts at 13
    // and must fit 52 pixels.
    const int preferred = std::min(18, static_cast<int>(body.height() * 0.52));
    const QFont font = FittingFont(face.caption, preferred, std::min(inner, captionBox.width() - 4));
    if (darkText) {
        painter.setFont(font);
        painter.setPen(state == State::Disabled ? QColor(120, 120, 120) : TableLook::Ink);
        painter.drawText(captionBox, Qt::AlignCenter, face.caption);
        return;
    }
    TableLook::ShadowedText(painter, captionBox, face.caption, font, text);
}

void ButtonStripPainter::PaintClose(QPainter& painter, const QRectF& body, State state)
{
    BodyColours colours = ColoursOf(Style::Close);
    if (state == State::Hover)
        colours.top = colours.top.lighter(120);
    // Disabled greys both ends but leaves the gold rim and white cross; Hover lightens only the
    // top, and Pressed below just flips the gradient.
    if (state == State::Disabled) {
        colours.top = Greyed(colours.top);
        colours.bottom = Greyed(colours.bottom);
    }
    // The disc is 2 pixels smaller than the body's shorter side and centred on it: a 24×24 cell
    // gives a 22×21 body and a 19-pixel disc.
    const qreal side = std::min(body.width(), body.height()) - 2;
    const QRectF disc(body.center().x() - side / 2, body.center().y() - side / 2, side, side);
    QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
    fill.setColorAt(0, state == State::Pressed ? colours.bottom : colours.top);
    fill.setColorAt(1, state == State::Pressed ? colours.top : colours.bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(TableLook::Gold, 1.2));
    painter.drawEllipse(disc);
    // Each cross arm reaches 22% of the disc's side from its centre, drawn with a round-capped pen
    // a ninth of the side wide but never under 1.6 pixels.
    const qreal arm = side * 0.22;
    painter.setPen(QPen(Qt::white, std::max<qreal>(1.6, side / 9), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(disc.center() + QPointF(-arm, -arm), disc.center() + QPointF(arm, arm));
    painter.drawLine(disc.center() + QPointF(-arm, arm), disc.center() + QPointF(arm, -arm));
}
