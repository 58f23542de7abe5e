#pragma once

#include <QWidget>

#include "cl/CL_InputEvent.h"

class CL_DisplayWindow;

// The Qt widget that shows a display window's back buffer and turns Qt's mouse, wheel, key,
// focus and resize events into the library's input events.
class CL_DisplayHostWidget : public QWidget {
public:
    CL_DisplayHostWidget(CL_DisplayWindow* window, QWidget* parent);

    // The original platform's virtual-key code of a Qt key; 0 when it has none.
    static int to_key_id(int qt_key, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void send_mouse(QMouseEvent* event, CL_InputEvent::Type type);
    void send_key(QKeyEvent* event, CL_InputEvent::Type type);

    CL_DisplayWindow* window_;
};
