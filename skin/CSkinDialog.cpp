/*
 * Passes Qt's events on a frameless dialog to the CSkinWndObject frame, which paints the whole
 * surface and handles the title band and its buttons. Setup waits for the first show, where
 * OnInitDialog and then OnSizeChanged run once; size changes are passed on only after that, and
 * moves make the tracker follow the window.
 */
#include "skin/CSkinDialog.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinColor.h"

#include <QMouseEvent>
#include <QPainter>

// The dialog hands itself to the frame as the widget it draws and tracks.
CSkinDialog::CSkinDialog(QWidget* parent, std::uint32_t style) : QDialog(parent), CSkinWndObject(static_cast<QWidget&>(*this)), style_(style)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMouseTracking(true);
    // The frame paints every pixel; the controls' static texts take its text colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette colours = palette();
    const QColor text = ColorFromColorRef(SkinAttributes::Instance().Window().ControlTextColor());
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::ButtonText, text);
    setPalette(colours);
}

bool CSkinDialog::OnInitDialog()
{
    InitFrame(style_);
    return true;
}

void CSkinDialog::showEvent(QShowEvent* event)
{
    // OnInitDialog is virtual, so a subclass's setup runs before the first size pass.
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
        OnSizeChanged();
    }
    QDialog::showEvent(event);
}

void CSkinDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawFrame(painter);
}

void CSkinDialog::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->buttons(), event->position().toPoint(), event->globalPosition().toPoint());
}

void CSkinDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint(), event->globalPosition().toPoint());
    else
        QDialog::mousePressEvent(event);
}

void CSkinDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint());
    else
        QDialog::mouseReleaseEvent(event);
}

void CSkinDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Double clicks with other buttons are not passed on.
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event->position().toPoint());
}

void CSkinDialog::leaveEvent(QEvent* event)
{
    OnMouseLeave();
    QDialog::leaveEvent(event);
}

void CSkinDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Before the first show the frame has no style yet, so the resize is not passed on.
    if (initialised_)
        OnSizeChanged();
}

void CSkinDialog::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    Tracker().FollowGeometry();
}

void CSkinDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Only the caption band is repainted when the title changes.
    if (event->type() == QEvent::WindowTitleChange)
        update(0, 0, width(), CaptionHeight());
}
