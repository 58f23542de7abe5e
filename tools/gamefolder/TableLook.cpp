/*
 * Holds the palette and the painting helpers that every generated picture shares. The colours are
 * fixed constants. FeltTile builds a texture that wraps at its edges, using Hash and WrappedNoise.
 * Panel, TitleBand, ShadowedText and OutlinedText each draw onto the caller's painter and save and
 * restore its state, so the caller's pen, brush, font and clip are the same afterwards. The
 * pictures in TablePictures start from Blank and use a painter set up by Prepare.
 */
#include "tools/gamefolder/TableLook.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdint>

// FeltTile blends between FeltDark and FeltLight, so changing either one shifts the whole felt;
// its blend factor stays near 0.42, closer to the dark end.
const QColor TableLook::FeltDark(16, 82, 46);
const QColor TableLook::FeltLight(34, 122, 70);
const QColor TableLook::Wood(74, 42, 22);
const QColor TableLook::WoodLight(140, 88, 46);
const QColor TableLook::Gold(236, 196, 96);
const QColor TableLook::GoldDark(160, 116, 40);
const QColor TableLook::Ivory(250, 244, 226);
const QColor TableLook::Ink(30, 24, 18);
const QColor TableLook::Crimson(196, 30, 44);
// The alpha of 214 lets the felt show through a translucent Panel; Panel raises it to 255 when an
// opaque panel is asked for.
const QColor TableLook::PanelFill(10, 36, 22, 214);

namespace {

// A small deterministic hash so that the felt is the same in every build.
float Hash(int x, int y, int seed)
{
    // Unsigned arithmetic wraps, so any int coordinates, negative ones included, give a defined
    // result, and equal inputs always give equal values.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u
                      + static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 16 bits and divides by 65535, so the result lies in 0 to 1 inclusive.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Value noise on a torus of `period` lattice cells, so the tile wraps without a seam.
float WrappedNoise(float x, float y, int period, int seed)
{
    // Uses floor rather than a plain cast, so a negative coordinate rounds down to the cell on its
    // left.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const auto at = [&](int ix, int iy) {
        // The double modulo maps every index into 0 to period − 1. With period 4, index −1 gives
        // (−1 % 4 + 4) % 4 = 3 and index 4 gives 0, so the last cell blends back into the first.
        return Hash(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
    };
    // The smoothstep weight 3f² − 2f³ flattens the slope at lattice points, which hides the grid:
    // f = 0.5 gives 0.5 and f = 0.25 gives 0.15625.
    const float sx = fx * fx * (3 - 2 * fx);
    const float sy = fy * fy * (3 - 2 * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

} // namespace

QFont TableLook::Font(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage TableLook::Blank(int width, int height)
{
    // A new QImage holds uninitialised pixels, so this fill is what makes untouched areas
    // transparent. Premultiplied ARGB is the format QPainter draws into most directly.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void TableLook::Prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QImage TableLook::FeltTile(int size)
{
    // RGB32 has no alpha because the felt is an opaque backdrop. Each noise octave uses a lattice
    // period equal to its frequency (u·4 with period 4, u·8 with 8, u·32 with 32), so one tile
    // width is exactly one period and the right edge meets the left.
    QImage tile(size, size, QImage::Format_RGB32);
    const float base[3] = {static_cast<float>(FeltDark.red()), static_cast<float>(FeltDark.green()),
                           static_cast<float>(FeltDark.blue())};
    const float lift[3] = {static_cast<float>(FeltLight.red() - FeltDark.red()),
                           static_cast<float>(FeltLight.green() - FeltDark.green()),
                           static_cast<float>(FeltLight.blue() - FeltDark.blue())};
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // Broad cloudiness, a finer nap and per-pixel fibres, kept subtle.
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            const float cloud = WrappedNoise(u * 4, v * 4, 4, 1) * 0.6f + WrappedNoise(u * 8, v * 8, 8, 2) * 0.4f;
            const float nap = WrappedNoise(u * 32, v * 32, 32, 3);
            const float fibre = Hash(x, y, 4);
            // The weights keep t within 0.42 ± 0.20 (0.11 + 0.05 + 0.04), so every channel stays
            // between the two felt colours and needs no clamping. At t = 0.42, green is 82 + 40 ×
            // 0.42 = 98.8, which truncates to 98.
            const float t = 0.42f + 0.22f * (cloud - 0.5f) + 0.10f * (nap - 0.5f) + 0.08f * (fibre - 0.5f);
            line[x] = qRgb(static_cast<int>(base[0] + lift[0] * t), static_cast<int>(base[1] + lift[1] * t),
                           static_cast<int>(base[2] + lift[2] * t));
        }
    }
    return tile;
}

void TableLook::Panel(QPainter& painter, const QRectF& rect, qreal radius, bool opaque)
{
    painter.save();
    // Inset by one pixel so the 1.5-pixel gold pen, which is centred on the outline, is not cut
    // off at the picture edge.
    const QRectF inner = rect.adjusted(1, 1, -1, -1);
    QLinearGradient fill(inner.topLeft(), inner.bottomLeft());
    QColor top(22, 64, 40, 232);
    QColor bottom = PanelFill;
    // Opaque mode keeps the same colours and only removes their translucency.
    if (opaque) {
        top.setAlpha(255);
        bottom.setAlpha(255);
    }
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 200), 1.5));
    painter.drawRoundedRect(inner, radius, radius);
    painter.setPen(QPen(QColor(255, 255, 255, 28), 1));
    painter.setBrush(Qt::NoBrush);
    // A faint white hairline sits 2.5 pixels inside; its radius is 2 smaller so it runs parallel
    // to the outer curve.
    painter.drawRoundedRect(inner.adjusted(2.5, 2.5, -2.5, -2.5), radius - 2, radius - 2);
    painter.restore();
}

void TableLook::TitleBand(QPainter& painter, const QRectF& panel, qreal height, const QString& title)
{
    painter.save();
    const QRectF band(panel.left() + 1, panel.top() + 1, panel.width() - 2, height);
    QPainterPath path;
    // The rounded path is united below with a plain rectangle over the lower half. This keeps the
    // top corners round and makes the bottom corners square where the band meets the panel body.
    path.addRoundedRect(band, 7, 7);
    QPainterPath square;
    square.addRect(band.adjusted(0, height / 2, 0, 0));
    // Clipping to the band stops the antialiased fill from spilling outside it.
    painter.setClipRect(band);
    QLinearGradient fill(band.topLeft(), band.bottomLeft());
    fill.setColorAt(0, WoodLight);
    fill.setColorAt(1, Wood);
    painter.fillPath(path.united(square), fill);
    painter.setPen(QPen(Gold, 1));
    painter.drawLine(band.bottomLeft(), band.bottomRight());
    // The state is restored before the title is drawn, so the band's clip does not apply to the
    // text.
    painter.restore();
    // The title font is 55 % of the band height: a 30-pixel band gives a 16-pixel font (16.5
    // truncated).
    ShadowedText(painter, band, title, Font(static_cast<int>(height * 0.55), true), Gold);
}

void TableLook::ShadowedText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                             const QColor& colour, int flags)
{
    painter.save();
    painter.setFont(font);
    // The shadow is drawn first, one pixel down and right, so the coloured pass covers it
    // everywhere except along the lower-right edges.
    painter.setPen(QColor(0, 0, 0, 150));
    painter.drawText(rect.translated(1, 1), flags, text);
    painter.setPen(colour);
    painter.drawText(rect, flags, text);
    painter.restore();
}

void TableLook::OutlinedText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                             const QColor& fill, const QColor& outline, qreal outlineWidth)
{
    painter.save();
    const QFontMetricsF metrics(font);
    // Centring is done by hand because text in a QPainterPath is placed by its baseline. x starts
    // half the advance left of centre, and the baseline sits (ascent − descent)/2 below centre,
    // which puts the midpoint between ascent and descent on the centre line. The text is not
    // clipped to rect.
    const qreal width = metrics.horizontalAdvance(text);
    const QPointF baseline(rect.center().x() - width / 2,
                           rect.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    QPainterPath path;
    path.addText(baseline, font, text);
    painter.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The stroke goes first and the fill second, so the fill covers the inner half of the stroke
    // and only outlineWidth/2 of outline shows outside the glyphs.
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.restore();
}
