#include "skin/CSkinButton.h"

#include "skin/CSkinPicture.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinColor.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int GlyphTextGap = 3;
constexpr std::uint32_t GreyTextColorRef = 0x6D6D6D;

} // namespace

CSkinButton::CSkinButton(QWidget* parent, Kind kind) : CSkinButton(QString(), parent, kind) {}

CSkinButton::CSkinButton(const QString& text, QWidget* parent, Kind kind)
    : QPushButton(text, parent), kind_(kind), textColor_(SkinAttributes::Instance().Button().TextColor())
{
    if (kind_ != Kind::Push) {
        setCheckable(true);
        setAutoExclusive(kind_ == Kind::Radio);
    }
    ChooseDefaultPicture();
}

void CSkinButton::ChooseDefaultPicture()
{
    CSkinButtonAttribute& attribute = SkinAttributes::Instance().Button();
    picture_ = kind_ == Kind::CheckBox ? attribute.Check() : kind_ == Kind::Radio ? attribute.Radio() : attribute.Face();
    layout_ = LayoutFiveCells;
    stretch_ = true;
}

int CSkinButton::CellCount(int layout)
{
    switch (layout) {
    case LayoutOneCell:
        return 1;
    case LayoutThreeCells:
        return 3;
    case LayoutFourCells:
        return 4;
    default:
        return 5;
    }
}

int CSkinButton::CellIndex(int layout, bool disabled, bool pressed, bool hover)
{
    switch (layout) {
    case LayoutOneCell:
        return 0;
    case LayoutThreeCells:
        return pressed ? 2 : hover ? 1 : 0;
    case LayoutFourCells:
        return pressed ? 2 : hover ? 1 : disabled ? 3 : 0;
    default:
        return disabled ? 4 : pressed ? 3 : hover ? 1 : 0;
    }
}

int CSkinButton::GlyphCell(bool checked, bool disabled)
{
    return (disabled ? 2 : 0) + (checked ? 1 : 0);
}

int CSkinButton::CurrentCell() const
{
    return CellIndex(layout_, !isEnabled(), isDown(), hover_ || isDown());
}

bool CSkinButton::SetButtonImage(int layout, bool stretch, CSkinPicture* picture)
{
    if (picture == nullptr)
        return false;
    picture_ = picture;
    stretch_ = stretch;
    layout_ = layout < 0 ? 0 : layout;
    if (!stretch_)
        SizeToImage();
    UpdateRegion();
    update();
    return true;
}

bool CSkinButton::SizeToImage()
{
    if (!IsPictureLoaded(picture_))
        return false;
    resize(picture_->Width() / CellCount(layout_), picture_->Height());
    return true;
}

void CSkinButton::SetTextColor(std::uint32_t colorRef)
{
    textColor_ = colorRef;
    update();
}

void CSkinButton::SetRegionFlag(bool on)
{
    regionFlag_ = on;
    UpdateRegion();
}

QRegion CSkinButton::ButtonRegion(QSize size, const CSkinPicture* picture, int cells)
{
    const int w = size.width();
    const int h = size.height();
    QRegion region(0, 0, w, h);
    region -= QRegion(0, 0, 4, 3);
    region -= QRegion(0, h - 4, 4, 4);
    region -= QRegion(w - 3, 0, 3, 3);
    region -= QRegion(w - 3, h - 4, 3, 4);
    if (IsPictureLoaded(picture) && cells > 0) {
        const int cellWidth = picture->Width() / cells;
        const int cellHeight = picture->Height();
        const QRegion& magenta = picture->MagentaRegion();
        for (const QPoint corner : {QPoint(0, 0), QPoint(0, h - cellHeight), QPoint(w - cellWidth, 0),
                                    QPoint(w - cellWidth, h - cellHeight)})
            region -= magenta.translated(corner);
    }
    return region;
}

void CSkinButton::UpdateRegion()
{
    if (regionFlag_)
        setMask(ButtonRegion(size(), picture_, CellCount(layout_)));
}

QColor CSkinButton::TextColor() const
{
    return ColorFromColorRef(isEnabled() ? textColor_ : GreyTextColorRef);
}

void CSkinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    if (kind_ == Kind::Push)
        PaintPushFace(painter);
    else
        PaintGlyphAndText(painter);
}

void CSkinButton::PaintPushFace(QPainter& painter)
{
    if (IsPictureLoaded(picture_)) {
        const int cellWidth = picture_->Width() / CellCount(layout_);
        const QRect source(CurrentCell() * cellWidth, 0, cellWidth, picture_->Height());
        picture_->Draw(painter, stretch_ ? rect() : QRect(QPoint(0, 0), source.size()), source);
    } else {
        QStyleOptionButton option;
        initStyleOption(&option);
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    }
    QRect textBox = rect().adjusted(margin_, margin_, -margin_, -margin_);
    if (isDown() || isChecked())
        textBox.translate(1, 1);
    painter.setPen(TextColor());
    painter.drawText(textBox, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void CSkinButton::PaintGlyphAndText(QPainter& painter)
{
    const QRect glyph(0, (height() - GlyphSize) / 2, GlyphSize, GlyphSize);
    if (IsPictureLoaded(picture_)) {
        // The strip is stretched to four glyph boxes and seen through one of them.
        const QRect strip(glyph.x() - GlyphCell(isChecked(), !isEnabled()) * GlyphSize, glyph.y(), 4 * GlyphSize,
                          GlyphSize);
        painter.save();
        painter.setClipRect(glyph);
        picture_->Draw(painter, strip, picture_->Image().rect());
        painter.restore();
    } else {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = glyph;
        option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
        style()->drawPrimitive(kind_ == Kind::Radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                               &option, &painter, this);
    }
    painter.setPen(TextColor());
    painter.drawText(rect().adjusted(GlyphSize + GlyphTextGap, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
}

void CSkinButton::enterEvent(QEnterEvent* event)
{
    hover_ = true;
    update();
    QPushButton::enterEvent(event);
}

void CSkinButton::leaveEvent(QEvent* event)
{
    hover_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void CSkinButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    UpdateRegion();
}

void CSkinButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    update();
}

// A check box or radio button answers clicks on its text as well as on its glyph.
bool CSkinButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}
