#include "cl/CL_Font.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "cl/CL_FontSubstitutes.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_Image.h"

namespace {

// A text shaped once: its glyphs with the baseline's start at (0, 0).
using ShapedText = QList<QGlyphRun>;

// Texts drawn again and again (names, scores, prompts) are shaped, measured and rendered
// once; each cache is emptied when it grows past this many entries, so that ever new texts
// (a clock's) do not pile up.
constexpr size_t kMostShapedTexts = 512;

// The entry of `text` in `cache`, made by `make` when missing.
template <typename Value, typename Make>
const Value& Cached(std::unordered_map<std::string, Value>& cache, const std::string& text, Make make)
{
    auto found = cache.find(text);
    if (found == cache.end()) {
        if (cache.size() >= kMostShapedTexts) cache.clear();
        found = cache.emplace(text, make()).first;
    }
    return found->second;
}

} // namespace

// A text drawn once into a picture of its own: drawing it again is a copy of that picture.
struct RenderedText {
    CL_Image picture;
    // Of the picture's top left corner from the text's origin, floored to whole pixels.
    CL_Point offset;
};

// The face is chosen and measured when the font is first drawn or measured: matching a
// face is most of a font's cost, and a table makes several fonts it uses only later.
struct CL_Font::Impl {
    explicit Impl(const CL_FontDescription& wanted) : description(wanted) {}

    const QFont& font()
    {
        std::call_once(made, [this] { make(); });
        return qfont;
    }
    const CL_FontMetrics& metrics()
    {
        font();
        return font_metrics;
    }
    void make();

    CL_FontDescription description;
    std::once_flag made;
    QFont qfont;
    CL_FontMetrics font_metrics;
    std::unordered_map<std::string, ShapedText> shaped;
    std::unordered_map<std::string, int> widths;
    std::unordered_map<std::string, RenderedText> rendered;
    // The original's Song and Hei faces set a space half as wide as a Chinese character, and texts
    // written for them leave gaps of spaces for what is drawn into them (a rank, a number):
    // the stand-in family's narrower space is drawn and measured as an en space, half an em.
    std::string typeface;

    QString to_qt(QString text) const { return CL_FontSubstitutes::with_original_spaces(typeface, std::move(text)); }
};

namespace {

// Text the painter lays out on its own terms: control characters (line breaks, tabs) and
// decorations the glyphs alone do not carry.
bool NeedsPainterLayout(const QFont& font, const QString& text)
{
    if (font.underline() || font.overline() || font.strikeOut()) return true;
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

ShapedText Shape(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0.0, 0.0));
    layout.endLayout();
    ShapedText glyphs = layout.glyphRuns();
    // The layout puts the baseline at the line's ascent.
    const qreal ascent = line.ascent();
    for (QGlyphRun& run : glyphs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions) position.ry() -= ascent;
        run.setPositions(positions);
        // The layout's box is the line's; an empty one makes the run measure its glyphs.
        run.setBoundingRect(QRectF());
    }
    return glyphs;
}

QFont MakeQFont(const std::string& family, int pixel_size, const CL_FontDescription& description)
{
    QFont font(QString::fromStdString(family));
    font.setPixelSize(std::max(pixel_size, 1));
    font.setWeight(QFont::Weight(std::clamp(description.get_weight() > 0 ? description.get_weight() : 400, 1, 1000)));
    font.setItalic(description.get_italic());
    font.setUnderline(description.get_underline());
    font.setFixedPitch(description.get_fixed_pitch());
    if (!description.get_anti_alias()) font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The original's Song and Hei faces fill the em square with their cell and put 220 of its 256
// units above the baseline: the cell splits the same way here, so an ideograph's ink lies in it.
constexpr int kOriginalAscentUnits = 220;
constexpr int kOriginalEmUnits = 256;

int DescentForCell(int cell)
{
    return cell - (cell * kOriginalAscentUnits + kOriginalEmUnits / 2) / kOriginalEmUnits;
}

// Glyphs are placed to a 64th of a pixel: a text is rendered once per colour and fraction.
constexpr int kPositionSteps = 64;

// The picture's key: the text, the pen and the origin's fraction of a pixel in steps.
std::string RenderedKey(const std::string& text, QRgb pen, const QPoint& steps)
{
    std::string key = text;
    key.push_back('\0');
    for (const int value : {int(pen), steps.x(), steps.y()}) key.append(reinterpret_cast<const char*>(&value), sizeof value);
    return key;
}

// `glyphs` in `pen` over transparent pixels, the origin `fraction` of a pixel from a whole
// pixel. Antialiasing may spill a pixel past the glyphs' boxes; the margin keeps it.
RenderedText Render(const ShapedText& glyphs, const QColor& pen, const QPointF& fraction)
{
    constexpr int kMargin = 2;
    QRectF box;
    for (const QGlyphRun& run : glyphs) box |= run.boundingRect();
    const QRect area = box.translated(fraction).toAlignedRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(pen);
    for (const QGlyphRun& run : glyphs) painter.drawGlyphRun(fraction - QPointF(area.topLeft()), run);
    painter.end();
    return {CL_Image(picture), CL_Point(area.left(), area.top())};
}

} // namespace

CL_Font::CL_Font() = default;

CL_Font::CL_Font(CL_GraphicContext& gc, const std::string& typeface, int height)
{
    CL_FontDescription description;
    description.set_typeface_name(typeface);
    description.set_height(height);
    *this = CL_Font(gc, description);
}

CL_Font::CL_Font(CL_GraphicContext&, const CL_FontDescription& description)
    : impl_(std::make_shared<Impl>(description))
{
    impl_->typeface = description.get_typeface_name();
}

// The height is the em: a Chinese character advances exactly the height, as the original draws
// it, and the face's Latin letters keep their own proportion to it at the same pixel size.
void CL_Font::Impl::make()
{
    const std::string family = CL_FontSubstitutes::resolve(description.get_typeface_name());
    const int cell = std::max(description.get_height(), 1);
    qfont = MakeQFont(family, cell, description);
    const QFontMetrics measured(qfont);
    const int descent = DescentForCell(cell);
    // As on the original platform, the average width is that of a half-width letter ("x"),
    // half the width of a Chinese character; text helpers count characters per line with it.
    const int average = description.get_average_width() > 0 ? description.get_average_width()
                                                            : measured.horizontalAdvance(QLatin1Char('x'));
    font_metrics = CL_FontMetrics(cell, cell - descent, descent, 0, std::max(measured.leading(), 0), average,
                                  measured.maxWidth());
}

bool CL_Font::is_null() const { return !impl_; }

void CL_Font::draw_text(CL_GraphicContext& gc, float x, float y, const std::string& text, const CL_Colorf& color) const
{
    if (!impl_ || text.empty()) return;
    QColor pen;
    pen.setRgbF(color.r, color.g, color.b, color.a);
    const QString string = impl_->to_qt(QString::fromUtf8(text.data(), qsizetype(text.size())));
    if (NeedsPainterLayout(impl_->font(), string)) {
        QPainter& painter = gc.painter();
        painter.setPen(pen);
        painter.setFont(impl_->font());
        painter.drawText(QPointF(x, y), string);
        return;
    }
    const CL_Point origin(int(std::floor(x)), int(std::floor(y)));
    const QPoint steps(int((x - float(origin.x)) * kPositionSteps), int((y - float(origin.y)) * kPositionSteps));
    const RenderedText& rendered = Cached(impl_->rendered, RenderedKey(text, pen.rgba(), steps), [&] {
        const ShapedText& glyphs = Cached(impl_->shaped, text, [&] { return Shape(impl_->font(), string); });
        return Render(glyphs, pen, QPointF(steps) / kPositionSteps);
    });
    rendered.picture.draw(gc, origin.x + rendered.offset.x, origin.y + rendered.offset.y);
}

void CL_Font::draw_text(CL_GraphicContext& gc, const CL_Pointf& position, const std::string& text,
                        const CL_Colorf& color) const
{
    draw_text(gc, position.x, position.y, text, color);
}

CL_Size CL_Font::get_text_size(CL_GraphicContext&, const std::string& text) const
{
    if (!impl_ || text.empty()) return {};
    const int width = Cached(impl_->widths, text, [&] {
        return QFontMetrics(impl_->font()).horizontalAdvance(
            impl_->to_qt(QString::fromUtf8(text.data(), qsizetype(text.size()))));
    });
    if (width == 0) return {};
    return {width, impl_->metrics().get_height()};
}

CL_FontMetrics CL_Font::get_font_metrics(CL_GraphicContext&) const
{
    return get_font_metrics();
}

CL_FontMetrics CL_Font::get_font_metrics() const
{
    return impl_ ? impl_->metrics() : CL_FontMetrics();
}

int CL_Font::get_character_index(CL_GraphicContext&, const std::string& text, const CL_Point& point) const
{
    if (!impl_) return -1;
    const QFontMetrics metrics(impl_->font());
    const int line_height = impl_->metrics().get_height() + impl_->metrics().get_external_leading();
    int line_start = 0;
    int line_top = 0;
    while (line_start <= int(text.size())) {
        const size_t end = text.find('\n', size_t(line_start));
        const int line_end = end == std::string::npos ? int(text.size()) : int(end);
        if (point.y >= line_top && point.y < line_top + impl_->metrics().get_height()) {
            const QString line = QString::fromUtf8(text.data() + line_start, line_end - line_start);
            int x = 0;
            int byte = line_start;
            for (int i = 0; i < line.size(); ++i) {
                const bool pair = line.at(i).isHighSurrogate() && i + 1 < line.size();
                const QString character = line.mid(i, pair ? 2 : 1);
                const int bytes = int(character.toUtf8().size());
                const int advance = metrics.horizontalAdvance(impl_->to_qt(character));
                if (point.x >= x && point.x < x + advance) return byte + bytes - 1;
                x += advance;
                byte += bytes;
                if (pair) ++i;
            }
        }
        if (end == std::string::npos) break;
        line_start = line_end + 1;
        line_top += line_height;
    }
    return -1;
}

const QFont& CL_Font::get_qfont() const
{
    static const QFont none;
    return impl_ ? impl_->font() : none;
}
