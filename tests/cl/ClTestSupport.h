#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "cl/CL_DisplayWindow.h"
#include "cl/CL_Draw.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_System.h"
#include "cl/CL_Window.h"

namespace cl_test {

// The library clock, advanced by hand.
class ManualClock {
public:
    ManualClock() { CL_System::set_clock([this] { return now_; }); }
    ~ManualClock() { CL_System::set_clock({}); }
    void advance(uint64_t ms) { now_ += ms; }
    uint64_t now() const { return now_; }

private:
    uint64_t now_ = 100000;
};

// An off-screen display window with a GUI and one root window filling it.
struct Gui {
    explicit Gui(int width = 200, int height = 100)
        : display(CL_Size(width, height)), manager(display), root(new CL_Window(&manager))
    {
        root->set_geometry(CL_Rect(0, 0, width, height));
    }

    QRgb pixel(int x, int y) const { return display.get_back_buffer().pixel(x, y) | 0xFF000000u; }

    CL_DisplayWindow display;
    CL_GUIManager manager;
    CL_Window* root;
};

// A component that fills itself with one colour.
inline CL_GUIComponent* MakeFilled(CL_GUIComponent* parent, const CL_Rect& geometry, const CL_Color& color)
{
    auto* component = new CL_GUIComponent(parent);
    component->set_geometry(geometry);
    component->func_render().set([component, color](CL_GraphicContext& gc, const CL_Rect&) {
        CL_Draw::fill(gc, CL_Rect(component->get_size()), color);
    });
    return component;
}

// A picture whose every pixel is `colour(x, y)`.
template <typename Colour>
QImage PaintedPicture(int width, int height, QImage::Format format, Colour colour)
{
    QImage picture(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, colour(x, y));
    }
    return picture;
}

inline QImage SolidPicture(int width, int height, QRgb color)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(color);
    return picture;
}

} // namespace cl_test
