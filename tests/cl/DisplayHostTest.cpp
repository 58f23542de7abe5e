/*
 * Checks the Qt widget behind CL_DisplayWindow: Qt key codes translate to key ids, Qt mouse, wheel
 * and key events arrive as library input at the root window, and resizing the host resizes the
 * back buffer. The widget may be destroyed with its parent first, and a flipped frame is what the
 * widget shows. Most tests build a display, a GUI manager and one root window, send Qt events
 * straight to the widget and record what the root's callbacks receive.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "ClTestSupport.h"
#include "cl/CL_DisplayHostWidget.h"

namespace {

struct KeyCase {
    int qt_key;
    Qt::KeyboardModifiers modifiers;
    int expected;
};

class ClKeyIds : public ::testing::TestWithParam<KeyCase> {};

// A release reports no buttons still held, while press and double-click report the one button; the
// global position is mapped from the widget's own.
void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST_P(ClKeyIds, QtKeysBecomeThePlatformsVirtualKeyCodes)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(CL_DisplayHostWidget::to_key_id(c.qt_key, c.modifiers), c.expected);
}

// Keypad digits map apart from the main row (5 gives 53, keypad 0 gives 96), keypad Enter equals
// Return, Shift does not change a letter's id, and an unknown key gives 0.
INSTANTIATE_TEST_SUITE_P(Keys, ClKeyIds,
                         ::testing::Values(KeyCase{Qt::Key_Return, Qt::NoModifier, 13},
                                           KeyCase{Qt::Key_Enter, Qt::KeypadModifier, 13},
                                           KeyCase{Qt::Key_Space, Qt::NoModifier, 32},
                                           KeyCase{Qt::Key_Left, Qt::NoModifier, 37},
                                           KeyCase{Qt::Key_Up, Qt::NoModifier, 38},
                                           KeyCase{Qt::Key_Right, Qt::NoModifier, 39},
                                           KeyCase{Qt::Key_Down, Qt::NoModifier, 40},
                                           KeyCase{Qt::Key_A, Qt::NoModifier, 65},
                                           KeyCase{Qt::Key_Z, Qt::ShiftModifier, 90},
                                           KeyCase{Qt::Key_5, Qt::NoModifier, 53},
                                           KeyCase{Qt::Key_0, Qt::KeypadModifier, 96},
                                           KeyCase{Qt::Key_9, Qt::KeypadModifier, 105},
                                           KeyCase{Qt::Key_Escape, Qt::NoModifier, 27},
                                           KeyCase{Qt::Key_unknown, Qt::NoModifier, 0}));

TEST(ClDisplayHost, DoubleClickArrivesAsPressReleaseDoubleClickRelease)
{
    CL_DisplayWindow display(nullptr, CL_Size(100, 80), "ClanLibWnd");
    CL_GUIManager manager(display);
    auto* root = new CL_Window(&manager);
    root->set_geometry(CL_Rect(0, 0, 100, 80));
    std::vector<std::string> seen;
    auto record = [&](const char* name) {
        // Each entry records the event name, the id and the mouse x, e.g. "press0@12"; returning
        // true consumes the event.
        return [&seen, name](const CL_InputEvent& event) {
            seen.push_back(std::string(name) + std::to_string(event.id) + "@" + std::to_string(event.mouse_pos.x));
            return true;
        };
    };
    root->func_input_pressed().set(record("press"));
    root->func_input_released().set(record("release"));
    root->func_input_doubleclick().set(record("dbl"));

    QWidget* widget = display.get_widget();
    ASSERT_NE(widget, nullptr);
    SendMouse(widget, QEvent::MouseButtonPress, {12, 5}, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, {12, 5}, Qt::LeftButton);
    // A Qt double-click comes as press, release, double-click, release, and the library reports
    // each of these in turn.
    SendMouse(widget, QEvent::MouseButtonDblClick, {12, 5}, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, {12, 5}, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonPress, {30, 5}, Qt::RightButton);
    // Buttons the library does not know (back, forward) are nobody's input.
    SendMouse(widget, QEvent::MouseButtonPress, {40, 5}, Qt::BackButton);
    SendMouse(widget, QEvent::MouseButtonRelease, {40, 5}, Qt::BackButton);
    // The left button's id is 0 and the right's is 1; the back button's press and release are not
    // reported.
    EXPECT_EQ(seen, (std::vector<std::string>{"press0@12", "release0@12", "dbl0@12", "release0@12", "press1@30"}));
}

TEST(ClDisplayHost, WheelAndKeysReachTheFocus)
{
    CL_DisplayWindow display(nullptr, CL_Size(100, 80), "ClanLibWnd");
    CL_GUIManager manager(display);
    auto* root = new CL_Window(&manager);
    root->set_geometry(CL_Rect(0, 0, 100, 80));
    std::vector<int> ids;
    root->func_input_pressed().set([&](const CL_InputEvent& event) {
        ids.push_back(event.id);
        return true;
    });
    QWidget* widget = display.get_widget();
    // An angle delta of -120 on y is one notch downwards.
    QWheelEvent wheel({10, 10}, widget->mapToGlobal(QPointF(10, 10)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(widget, &key);
    EXPECT_EQ(ids, (std::vector<int>{CL_MOUSE_WHEEL_DOWN, CL_KEY_LEFT}));
}

TEST(ClDisplayHost, ResizingTheHostResizesTheBackBufferAndRepaintsAll)
{
    CL_DisplayWindow display(nullptr, CL_Size(100, 80), "ClanLibWnd");
    CL_GUIManager manager(display);
    auto* root = new CL_Window(&manager);
    int width = 0;
    // The slot is held for the whole test; the handler fits the root to the new size.
    CL_Slot slot = display.sig_resize().connect([&](int w, int h) {
        width = w;
        root->set_geometry(CL_Rect(0, 0, w, h));
    });
    // Renders once so that the resize below has an earlier frame to replace.
    manager.render_windows();
    display.set_size(300, 120);
    // Delivers the resize events the widget queued.
    QApplication::processEvents();
    EXPECT_EQ(width, 300);
    EXPECT_EQ(display.get_back_buffer().size(), QSize(300, 120));
    EXPECT_EQ(display.get_back_buffer().format(), QImage::Format_ARGB32_Premultiplied);
    // After the resize the whole window is repainted, so this render happens.
    EXPECT_TRUE(manager.render_windows());
}

TEST(ClDisplayHost, ParentWidgetMayDieBeforeTheDisplayWindow)
{
    auto* parent = new QWidget;
    CL_DisplayWindow display(parent, CL_Size(50, 40), "ClanLibWnd");
    ASSERT_EQ(display.get_widget()->parentWidget(), parent);
    // Deleting the parent widget deletes its child widget too, after which the display has no
    // widget.
    delete parent;
    EXPECT_EQ(display.get_widget(), nullptr);
    // Flipping with no widget left is exercised here.
    display.flip(CL_Rect(0, 0, 10, 10));
}

TEST(ClDisplayHost, FlippedFrameIsWhatTheWidgetShows)
{
    CL_DisplayWindow display(nullptr, CL_Size(60, 40), "ClanLibWnd");
    CL_GUIManager manager(display);
    auto* root = new CL_Window(&manager);
    root->set_geometry(CL_Rect(0, 0, 60, 40));
    cl_test::MakeFilled(root, CL_Rect(10, 10, 30, 20), CL_Color(255, 0, 0));
    ASSERT_TRUE(manager.render_windows());
    const QImage shown = display.get_widget()->grab().toImage();
    // OR-ing in full alpha compares only colour, whatever alpha the grabbed image holds.
    EXPECT_EQ(shown.pixel(15, 15) | 0xFF000000u, qRgb(255, 0, 0));
    // (5,5) is outside the red fill at (10,10)-(30,20), so it shows black.
    EXPECT_EQ(shown.pixel(5, 5) | 0xFF000000u, qRgb(0, 0, 0));
}
