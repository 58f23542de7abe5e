/*
 * Paints a frameless line edit, then draws a flat border over it whose colour depends on whether
 * the pointer is inside. Enter and leave events keep that flag and ask for a repaint. The hint is
 * Qt's placeholder text, coloured through the palette.
 */
#include "skin/CSkinEdit.h"

#include "skin/SkinColor.h"
#include "skin/SkinControlPainting.h"

#include <QPainter>

CSkinEdit::CSkinEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(2, 1, 2, 1);
    SetHintColor(DefaultHintColor);
}

void CSkinEdit::SetText(const QString& text)
{
    // An empty text on an edit that is already empty makes no call, so the edit is left untouched.
    if (!text.isEmpty() || !this->text().isEmpty())
        setText(text);
}

void CSkinEdit::SetHint(const QString& hint)
{
    setPlaceholderText(hint);
}

void CSkinEdit::SetHintColor(std::uint32_t colorRef)
{
    QPalette colours = palette();
    // Only the placeholder role changes; every other palette colour is kept.
    colours.setColor(QPalette::PlaceholderText, ColorFromColorRef(colorRef));
    setPalette(colours);
}

void CSkinEdit::SetBorderColors(std::uint32_t normal, std::uint32_t hover)
{
    border_ = normal;
    hoverBorder_ = hover;
    update();
}

void CSkinEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    // The frame is drawn after the base painting, so it lies over the edit's contents.
    PaintFlatFrame(painter, *this, border_, hoverBorder_, pointerInside_, false);
}

void CSkinEdit::enterEvent(QEnterEvent* event)
{
    pointerInside_ = true;
    update();
    QLineEdit::enterEvent(event);
}

void CSkinEdit::leaveEvent(QEvent* event)
{
    pointerInside_ = false;
    update();
    QLineEdit::leaveEvent(event);
}
