/*
 * Paints a CSkinButton in one of three ways: a group box as an etched frame broken by its caption,
 * a push-like button as one cell of its face strip, and a check box or radio as one cell of its
 * glyph strip. Each falls back to the Qt style when its picture is not loaded. Text and icon then
 * go into the box TextBox gives. Aligned, VerticalPlace and TextFlags turn the style bits into one
 * set of flags, so caption boxes and painting agree.
 */
#include "skin/CSkinButton.h"

#include "skin/CSkinButtonTheme.h"
#include "skin/CSkinPicture.h"
#include "skin/SkinButtonStyles.h"
#include "skin/SkinColor.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr std::uint32_t GreyTextColorRef = 0x6D6D6D;

// Where the style bits put things vertically: at the top, at the bottom, else centred.
Qt::AlignmentFlag VerticalPlace(std::uint32_t style)
{
    switch (style & BS_VERTICALMASK) {
    case BS_TOP: return Qt::AlignTop;
    case BS_BOTTOM: return Qt::AlignBottom;
    default: return Qt::AlignVCenter;
    }
}

// A box of `size` placed in `room` by the alignment bits of `flags`; centred boxes round
// towards the top left.
QRect Aligned(int flags, const QSize& size, const QRect& room)
{
    // AlignRight is tested before AlignHCenter, and anything else goes left: in a room 100 wide at
    // x 0, a box 31 wide sits at 69 when right-aligned and at 69 / 2 = 34 when centred.
    const int x = flags & Qt::AlignRight     ? room.right() + 1 - size.width()
                  : flags & Qt::AlignHCenter ? room.left() + (room.width() - size.width()) / 2
                                             : room.left();
    // Vertically the default is the other way round: with neither AlignTop nor AlignBottom the box
    // is centred.
    const int y = flags & Qt::AlignTop      ? room.top()
                  : flags & Qt::AlignBottom ? room.bottom() + 1 - size.height()
                                            : room.top() + (room.height() - size.height()) / 2;
    return QRect(QPoint(x, y), size);
}

} // namespace

QColor CSkinButton::TextColor() const
{
    // A disabled button shows the fixed grey whatever colour was set.
    return ColorFromColorRef(isEnabled() ? textColor_ : GreyTextColorRef);
}

QRect CSkinButton::GlyphBox() const
{
    const int side = (style_ & BS_LEFTTEXT) ? Qt::AlignRight : Qt::AlignLeft;
    return Aligned(side | VerticalPlace(style_), QSize(GlyphSize, GlyphSize), rect());
}

int CSkinButton::TextFlags() const
{
    // '&' is always taken as a mnemonic marker; only the underline depends on the style's hint.
    int flags = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) ? Qt::TextShowMnemonic
                                                                                  : Qt::TextHideMnemonic;
    switch (style_ & BS_HORIZONTALMASK) {
    case BS_LEFT: flags |= Qt::AlignLeft; break;
    case BS_RIGHT: flags |= Qt::AlignRight; break;
    case BS_CENTER: flags |= Qt::AlignHCenter; break;
    // Without a horizontal bit, push-like buttons centre their text and check boxes and radios
    // keep it left.
    default: flags |= IsPushLike() ? Qt::AlignHCenter : Qt::AlignLeft; break;
    }
    // A caption sits on the frame's top line, so it ignores the vertical bits and never wraps.
    if (kind_ == Kind::GroupBox)
        return flags | Qt::AlignTop | Qt::TextSingleLine;
    return flags | VerticalPlace(style_) | ((style_ & BS_MULTILINE) ? Qt::TextWordWrap : Qt::TextSingleLine);
}

QRect CSkinButton::TextBox() const
{
    if (kind_ == Kind::GroupBox)
        return GroupCaptionBox();
    if (IsPushLike()) {
        QRect box = rect().adjusted(margin_, margin_, -margin_, -margin_);
        // Down or checked, the content moves one pixel right and down.
        if (isDown() || isChecked())
            box.translate(1, 1);
        return box;
    }
    // The text keeps the full height and gives up the glyph and its gap on the glyph's side.
    const int glyphRoom = GlyphSize + GlyphTextGap;
    return (style_ & BS_LEFTTEXT) ? rect().adjusted(0, 0, -glyphRoom, 0) : rect().adjusted(glyphRoom, 0, 0, 0);
}

// The caption's own size, placed along the top between the indents.
QRect CSkinButton::GroupCaptionBox() const
{
    // No text gives an empty box, which PaintGroupBox takes as no gap in the frame.
    if (text().isEmpty())
        return QRect();
    const QSize size = fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, text());
    return Aligned(TextFlags(), size, rect().adjusted(GroupCaptionIndent, 0, -GroupCaptionIndent, 0));
}

void CSkinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    if (kind_ == Kind::GroupBox) {
        PaintGroupBox(painter);
        return;
    }
    if (IsPushLike())
        PaintPushFace(painter);
    else
        PaintGlyph(painter);
    PaintContent(painter, TextBox());
}

void CSkinButton::PaintPushFace(QPainter& painter)
{
    if (IsPictureLoaded(picture_)) {
        // The strip holds CellCount(layout_) equal cells side by side: a 100 px strip of five
        // cells gives 20 px cells, and cell 3 is read from x 60.
        const int cellWidth = picture_->Width() / CellCount(layout_);
        const QRect source(CurrentCell() * cellWidth, 0, cellWidth, picture_->Height());
        // A stretched face fills the whole button; otherwise the cell is drawn at its own size
        // from the top left.
        picture_->Draw(painter, stretch_ ? rect() : QRect(QPoint(0, 0), source.size()), source);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
}

// Cell 0 unchecked, 1 checked or indeterminate, 2 and 3 the same disabled.
void CSkinButton::PaintGlyph(QPainter& painter)
{
    const QRect glyph = GlyphBox();
    if (IsPictureLoaded(picture_)) {
        // The strip is stretched to four glyph boxes and seen through one of them.
        const QRect strip(glyph.x() - GlyphCell(isChecked(), !isEnabled()) * GlyphSize, glyph.y(), 4 * GlyphSize,
                          GlyphSize);
        painter.save();
        // The clip hides the rest of the stretched strip: for cell 2 the strip starts two glyph
        // widths left of the box, so its third quarter falls inside it.
        painter.setClipRect(glyph);
        picture_->Draw(painter, strip, picture_->Image().rect());
        painter.restore();
        return;
    }
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = glyph;
    const Qt::CheckState state = CheckState();
    // The three check states map to the style's no-change, on and off flags, so a tri-state box
    // draws its indeterminate mark.
    option.state |= state == Qt::PartiallyChecked ? QStyle::State_NoChange
                    : state == Qt::Checked        ? QStyle::State_On
                                                  : QStyle::State_Off;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    style()->drawPrimitive(kind_ == Kind::Radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                           &option, &painter, this);
}

// The frame's top runs through the middle of the caption; the caption sits in a gap of it.
void CSkinButton::PaintGroupBox(QPainter& painter)
{
    const QRect caption = GroupCaptionBox();
    // Half the font height puts the frame's top line level with the middle of the caption.
    const int top = fontMetrics().height() / 2;
    painter.save();
    // The frame's gap is the caption box widened by GroupCaptionGap on each side; with no caption
    // the frame is drawn whole.
    if (!caption.isEmpty())
        painter.setClipRegion(QRegion(rect()) - QRegion(caption.adjusted(-GroupCaptionGap, 0, GroupCaptionGap, 0)));
    theme_->DrawEtchedFrame(painter, QRect(0, top, width(), height() - top));
    // Restoring drops the clip before the caption is drawn.
    painter.restore();
    painter.setPen(TextColor());
    painter.drawText(caption, TextFlags(), text());
}

// The icon (16 x 16, left of the text) and the text, placed together in the box.
void CSkinButton::PaintContent(QPainter& painter, const QRect& box)
{
    const int flags = TextFlags();
    painter.setPen(TextColor());
    const QSize iconSlot = IconSlot();
    if (iconSlot.isEmpty()) {
        painter.drawText(box, flags, text());
        return;
    }
    const QSize textSize = text().isEmpty() ? QSize() : fontMetrics().boundingRect(box, flags, text()).size();
    // The icon and text are measured as one: an icon slot 16 wide, a gap of 4 and text 40 wide
    // give 60, which centred in a 100 px box puts the icon at 20 and the text at 40.
    const int width = iconSlot.width() + (textSize.isEmpty() ? 0 : IconTextGap + textSize.width());
    // The icon and the text are placed as one; the icon's height places them vertically.
    const QRect slot(Aligned(flags, QSize(width, iconSlot.height()), box).topLeft(), iconSlot);
    icon().paint(&painter, slot, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    // The pair is already placed, so the text is drawn left-aligned from just after the icon to
    // the box's right edge.
    const int textLeft = slot.left() + iconSlot.width() + IconTextGap;
    painter.drawText(QRect(textLeft, box.top(), box.right() + 1 - textLeft, box.height()),
                     (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft, text());
}
