/*
 * Keeps the back buffer the graphic context paints into, rebuilds it when the host or a caller
 * changes the size, and asks the host to repaint each rectangle passed to flip. Without a host,
 * geometry, position and screen mapping fall back to the buffer alone.
 */
#include "cl/CL_DisplayWindow.h"

#include <QWidget>
#include <algorithm>

#include "cl/CL_DisplayHostWidget.h"

CL_DisplayWindow::CL_DisplayWindow(const CL_Size& size)
{
    resize_buffer(size.width, size.height);
}

CL_DisplayWindow::CL_DisplayWindow(QWidget* parent, const CL_Size& size, const std::string& title)
{
    resize_buffer(size.width, size.height);
    host_ = new CL_DisplayHostWidget(this, parent);
    host_->setWindowTitle(QString::fromStdString(title));
    host_->resize(size.width, size.height);
    host_->show();
}

CL_DisplayWindow::~CL_DisplayWindow()
{
    gc_.end_painting();
    // host_ is a QPointer, so data() is null once Qt has deleted the widget with its parent, and
    // deleting null does nothing.
    delete host_.data();
}

CL_Rect CL_DisplayWindow::get_geometry() const
{
    if (!host_) return CL_Rect(get_size());
    const QRect g = host_->geometry();
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void CL_DisplayWindow::set_position(const CL_Rect& rect)
{
    if (host_) {
        host_->setGeometry(rect.left, rect.top, rect.get_width(), rect.get_height());
        return; // the host's resize event follows and resizes the buffer
    }
    host_resized(rect.get_width(), rect.get_height());
}

void CL_DisplayWindow::set_size(int width, int height)
{
    // Keeps the current top left corner and replaces only the size.
    const CL_Rect g = get_geometry();
    set_position(CL_Rect(g.get_top_left(), CL_Size(width, height)));
}

CL_Point CL_DisplayWindow::client_to_screen(const CL_Point& point) const
{
    if (!host_) return point;
    const QPoint p = host_->mapToGlobal(QPoint(point.x, point.y));
    return {p.x(), p.y()};
}

void CL_DisplayWindow::flip(const CL_Rect& changed)
{
    gc_.end_painting();
    last_flip_ = changed;
    // An empty change is still recorded as the last flip, but it schedules no repaint.
    if (host_ && !changed.is_empty()) host_->update(changed.left, changed.top, changed.get_width(), changed.get_height());
}

QWidget* CL_DisplayWindow::get_widget() const
{
    return host_.data();
}

void CL_DisplayWindow::host_resized(int width, int height)
{
    // A resize to the current size neither clears the buffer nor raises sig_resize.
    if (width == buffer_.width() && height == buffer_.height()) return;
    resize_buffer(width, height);
    // The signal carries the buffer's size, at least 1 by 1, not the size asked for.
    sig_resize_.invoke(buffer_.width(), buffer_.height());
}

void CL_DisplayWindow::resize_buffer(int width, int height)
{
    // The context lets go of the old buffer before it is replaced and takes the new one only after
    // it is filled.
    gc_.set_target(nullptr);
    buffer_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    // A new buffer starts black, so a resize discards everything painted before it.
    buffer_.fill(Qt::black);
    gc_.set_target(&buffer_);
}
