#pragma once

#include <QImage>
#include <QPointer>
#include <memory>
#include <string>

#include "cl/CL_GraphicContext.h"
#include "cl/CL_InputEvent.h"
#include "cl/CL_Rect.h"
#include "cl/CL_Signal.h"

class QWidget;
class CL_DisplayHostWidget;

// The library's window: a back buffer in ARGB32 premultiplied (the format QPainter draws
// fastest), shown by a host QWidget. Without a host it is an off-screen window, as the
// tests and benchmarks use it. The host turns Qt's events into the signals below.
class CL_DisplayWindow {
public:
    // An off-screen window.
    explicit CL_DisplayWindow(const CL_Size& size);
    // A window shown by a host widget inside `parent` (a top-level one when null).
    CL_DisplayWindow(QWidget* parent, const CL_Size& size, const std::string& title);
    ~CL_DisplayWindow();
    CL_DisplayWindow(const CL_DisplayWindow&) = delete;
    CL_DisplayWindow& operator=(const CL_DisplayWindow&) = delete;

    CL_GraphicContext& get_gc() { return gc_; }
    CL_Size get_size() const { return {buffer_.width(), buffer_.height()}; }
    // The window's rectangle in its parent widget, or at the origin without a host.
    CL_Rect get_geometry() const;
    // Moves and resizes the window; the back buffer follows the size.
    void set_position(const CL_Rect& rect);
    void set_size(int width, int height);
    // Where the window's client point lies on the screen.
    CL_Point client_to_screen(const CL_Point& point) const;

    // Shows what was painted into the changed rectangle.
    void flip(const CL_Rect& changed);
    // The changed rectangle of the last flip; empty before the first.
    const CL_Rect& get_last_flip() const { return last_flip_; }
    const QImage& get_back_buffer() const { return buffer_; }
    QWidget* get_widget() const;

    CL_Signal_v2<int, int>& sig_resize() { return sig_resize_; }
    CL_Signal_v1<const CL_InputEvent&>& sig_input() { return sig_input_; }
    CL_Signal_v1<bool>& sig_focus_change() { return sig_focus_change_; }
    CL_Signal_v0& sig_pointer_left() { return sig_pointer_left_; }

    // Entry points of the host widget.
    void host_resized(int width, int height);
    void host_input(const CL_InputEvent& event) { sig_input_.invoke(event); }
    void host_focus_changed(bool focused) { sig_focus_change_.invoke(focused); }
    void host_pointer_left() { sig_pointer_left_.invoke(); }

private:
    void resize_buffer(int width, int height);

    QImage buffer_;
    CL_GraphicContext gc_;
    CL_Rect last_flip_;
    // Qt deletes the host with its parent widget; the window only deletes one still alive.
    QPointer<CL_DisplayHostWidget> host_;
    CL_Signal_v2<int, int> sig_resize_;
    CL_Signal_v1<const CL_InputEvent&> sig_input_;
    CL_Signal_v1<bool> sig_focus_change_;
    CL_Signal_v0 sig_pointer_left_;
};
