/*
 * Translates one host widget's Qt events into CL_InputEvent values and hands them to its
 * CL_DisplayWindow through the host_ entry points; paints by copying the window's back buffer. Two
 * helpers fill in the mouse and key events: device, type, id, position or text, and modifiers.
 * Events with no library id are dropped there instead of being sent. Resize, focus and
 * pointer-leave events go straight to the window, which raises them as signals.
 */
#include "cl/CL_DisplayHostWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "cl/CL_DisplayWindow.h"

namespace {

// Returned for buttons ButtonId does not map; send_mouse drops any event carrying it.
constexpr int NoButton = -1;

// The library knows three buttons; the others (back, forward, ...) are not its input.
int ButtonId(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return CL_MOUSE_LEFT;
    case Qt::RightButton: return CL_MOUSE_RIGHT;
    case Qt::MiddleButton: return CL_MOUSE_MIDDLE;
    default: return NoButton;
    }
}

// Only alt, shift and ctrl reach the event; keypad and meta modifier bits are not carried over.
void SetModifiers(CL_InputEvent& event, Qt::KeyboardModifiers modifiers)
{
    event.alt = modifiers & Qt::AltModifier;
    event.shift = modifiers & Qt::ShiftModifier;
    event.ctrl = modifiers & Qt::ControlModifier;
}

} // namespace

CL_DisplayHostWidget::CL_DisplayHostWidget(CL_DisplayWindow* window, QWidget* parent)
    : QWidget(parent), window_(window)
{
    // The widget paints its whole update rectangle from the back buffer, so Qt need not clear it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // With tracking on, Qt delivers moves while no button is held, so pointer_moved also reaches
    // the library on hover.
    setMouseTracking(true);
    // StrongFocus lets the widget take keyboard focus by click and by tab, so key events reach it.
    setFocusPolicy(Qt::StrongFocus);
}

int CL_DisplayHostWidget::to_key_id(int qt_key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag picks the range: Qt::Key_7 with KeypadModifier gives CL_KEY_NUMPAD0 + 7, and
    // without the flag CL_KEY_0 + 7.
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) {
        const int digit = qt_key - Qt::Key_0;
        return (modifiers & Qt::KeypadModifier) ? CL_KEY_NUMPAD0 + digit : CL_KEY_0 + digit;
    }
    // Letters and F1–F12 are contiguous in both code sets, so one offset maps each range; F13 and
    // above fall through to the switch and give 0.
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return CL_KEY_A + (qt_key - Qt::Key_A);
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return CL_KEY_F1 + (qt_key - Qt::Key_F1);
    switch (qt_key) {
    case Qt::Key_Backspace: return CL_KEY_BACKSPACE;
    case Qt::Key_Tab: return CL_KEY_TAB;
    // The main Return key and the keypad Enter give the same code.
    case Qt::Key_Return:
    case Qt::Key_Enter: return CL_KEY_ENTER;
    case Qt::Key_Shift: return CL_KEY_SHIFT;
    case Qt::Key_Control: return CL_KEY_CONTROL;
    case Qt::Key_Alt: return CL_KEY_MENU;
    case Qt::Key_Escape: return CL_KEY_ESCAPE;
    case Qt::Key_Space: return CL_KEY_SPACE;
    case Qt::Key_PageUp: return CL_KEY_PRIOR;
    case Qt::Key_PageDown: return CL_KEY_NEXT;
    case Qt::Key_End: return CL_KEY_END;
    case Qt::Key_Home: return CL_KEY_HOME;
    case Qt::Key_Left: return CL_KEY_LEFT;
    case Qt::Key_Up: return CL_KEY_UP;
    case Qt::Key_Right: return CL_KEY_RIGHT;
    case Qt::Key_Down: return CL_KEY_DOWN;
    case Qt::Key_Insert: return CL_KEY_INSERT;
    case Qt::Key_Delete: return CL_KEY_DELETE;
    default: return 0;
    }
}

void CL_DisplayHostWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // Only the update rectangle is copied, at the same coordinates in buffer and widget.
    painter.drawImage(area, window_->get_back_buffer(), area);
}

void CL_DisplayHostWidget::resizeEvent(QResizeEvent*)
{
    // The window makes a new buffer and signals only when the size really differs.
    window_->host_resized(width(), height());
}

void CL_DisplayHostWidget::mousePressEvent(QMouseEvent* event)
{
    send_mouse(event, CL_InputEvent::pressed);
}

void CL_DisplayHostWidget::mouseReleaseEvent(QMouseEvent* event)
{
    send_mouse(event, CL_InputEvent::released);
}

void CL_DisplayHostWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports the second press of a double click as this event, so the library sees
    // press, release, double click, release.
    send_mouse(event, CL_InputEvent::doubleclick);
}

void CL_DisplayHostWidget::mouseMoveEvent(QMouseEvent* event)
{
    send_mouse(event, CL_InputEvent::pointer_moved);
}

void CL_DisplayHostWidget::wheelEvent(QWheelEvent* event)
{
    // Only vertical movement is read; a purely horizontal scroll gives 0 and is dropped.
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    CL_InputEvent input;
    input.device = CL_InputEvent::pointer;
    // Each Qt wheel event becomes one press of the wheel-up or wheel-down id, with no release,
    // whatever the size of the delta.
    input.type = CL_InputEvent::pressed;
    input.id = delta > 0 ? CL_MOUSE_WHEEL_UP : CL_MOUSE_WHEEL_DOWN;
    const QPoint p = event->position().toPoint();
    input.mouse_pos = {p.x(), p.y()};
    SetModifiers(input, event->modifiers());
    window_->host_input(input);
}

void CL_DisplayHostWidget::keyPressEvent(QKeyEvent* event)
{
    send_key(event, CL_InputEvent::pressed);
}

void CL_DisplayHostWidget::keyReleaseEvent(QKeyEvent* event)
{
    // Qt delivers auto-repeat as release-and-press pairs; dropping the repeated releases leaves a
    // run of presses followed by one final release.
    if (event->isAutoRepeat()) return;
    send_key(event, CL_InputEvent::released);
}

void CL_DisplayHostWidget::focusInEvent(QFocusEvent*)
{
    window_->host_focus_changed(true);
}

void CL_DisplayHostWidget::focusOutEvent(QFocusEvent*)
{
    window_->host_focus_changed(false);
}

void CL_DisplayHostWidget::leaveEvent(QEvent*)
{
    window_->host_pointer_left();
}

void CL_DisplayHostWidget::send_mouse(QMouseEvent* event, CL_InputEvent::Type type)
{
    CL_InputEvent input;
    input.device = CL_InputEvent::pointer;
    input.type = type;
    // A move carries no button; it keeps the id moves always had.
    input.id = type == CL_InputEvent::pointer_moved ? CL_MOUSE_LEFT : ButtonId(event->button());
    // Buttons outside the three known ones end here, so neither their press nor their release is
    // sent.
    if (input.id == NoButton) return;
    const QPoint p = event->position().toPoint();
    input.mouse_pos = {p.x(), p.y()};
    SetModifiers(input, event->modifiers());
    window_->host_input(input);
}

void CL_DisplayHostWidget::send_key(QKeyEvent* event, CL_InputEvent::Type type)
{
    CL_InputEvent input;
    input.device = CL_InputEvent::keyboard;
    input.type = type;
    input.id = to_key_id(event->key(), event->modifiers());
    // A flag rather than a count: 1 for any auto-repeated press, 0 otherwise.
    input.repeat_count = event->isAutoRepeat() ? 1 : 0;
    input.str = event->text().toStdString();
    SetModifiers(input, event->modifiers());
    // Keys to_key_id does not know give 0 and are not sent, even when they carry text.
    if (input.id != 0) window_->host_input(input);
}
