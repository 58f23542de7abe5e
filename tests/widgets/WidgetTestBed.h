#pragma once

#include <QImage>

#include <fstream>
#include <string>

#include "tests/support/StagedTree.h"

#include "cl/CL_DisplayWindow.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_Image.h"
#include "cl/CL_InputCodes.h"
#include "cl/CL_ResourceManager.h"
#include "cl/CL_Window.h"

namespace widgets_test {

// An off-screen table: a display window, its GUI and a root window filling it. Input goes
// through the GUI manager as the display window would hand it over, so hover, capture and
// focus behave as on screen.
struct TableBed {
    explicit TableBed(int width = 640, int height = 400)
        : display(CL_Size(width, height)), manager(display), root(new CL_Window(&manager))
    {
        root->set_geometry(CL_Rect(0, 0, width, height));
        manager.set_resources(&resources);
    }

    // Makes `picture` the GUI's image resource `name`.
    void AddImage(const std::string& name, const QImage& picture)
    {
        picture.save(QString::fromStdString((folder.Path() / (name + ".png")).string()));
        const std::filesystem::path description = folder.Path() / (name + ".xml");
        std::ofstream(description) << "<resources><image name=\"" << name << "\" file=\"" << name
                                   << ".png\" /></resources>";
        resources.load(description.string());
    }

    // Paints what changed and reads one pixel of the window, opaque.
    QRgb Pixel(int x, int y)
    {
        manager.render_windows();
        return display.get_back_buffer().pixel(x, y) | 0xFF000000u;
    }

    void Pointer(CL_InputEvent::Type type, int x, int y, int id = CL_MOUSE_LEFT)
    {
        CL_InputEvent event;
        event.device = CL_InputEvent::pointer;
        event.type = type;
        event.id = id;
        event.mouse_pos = CL_Point(x, y);
        manager.process_input(event);
    }
    void Press(int x, int y, int id = CL_MOUSE_LEFT) { Pointer(CL_InputEvent::pressed, x, y, id); }
    void Release(int x, int y, int id = CL_MOUSE_LEFT) { Pointer(CL_InputEvent::released, x, y, id); }
    void Move(int x, int y) { Pointer(CL_InputEvent::pointer_moved, x, y); }
    void DoubleClick(int x, int y) { Pointer(CL_InputEvent::doubleclick, x, y); }
    void Click(int x, int y, int id = CL_MOUSE_LEFT)
    {
        Press(x, y, id);
        Release(x, y, id);
    }
    void Key(CL_InputEvent::Type type, int id)
    {
        CL_InputEvent event;
        event.device = CL_InputEvent::keyboard;
        event.type = type;
        event.id = id;
        manager.process_input(event);
    }

    testing_support::TempFolder folder;
    CL_ResourceManager resources;
    CL_DisplayWindow display;
    CL_GUIManager manager;
    CL_Window* root;
};

// A picture of `columns` x `rows` cells, each `cell` in size and filled with its own colour.
inline QImage CellSheet(int columns, int rows, CL_Size cell)
{
    QImage sheet(columns * cell.width, rows * cell.height, QImage::Format_ARGB32);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRgb colour = qRgb(column * 16 + 8, row * 16 + 8, 77);
            for (int y = 0; y < cell.height; ++y)
                for (int x = 0; x < cell.width; ++x)
                    sheet.setPixel(column * cell.width + x, row * cell.height + y, colour);
        }
    }
    return sheet;
}

inline QRgb CellColour(int column, int row)
{
    return qRgb(column * 16 + 8, row * 16 + 8, 77);
}

} // namespace widgets_test
