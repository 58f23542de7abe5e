#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "cl/CL_DisplayWindow.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_InputCodes.h"
#include "cl/CL_System.h"
#include "game/CGameClientView.h"
#include "interfaces/IClientUserItem.h"
#include "platform/MessagePort.h"
#include "platform/MessageReceiver.h"
#include "tests/cl/ClTestSupport.h"
#include "tests/support/ReviewMode.h"
#include "tests/support/FakeUserItem.h"
#include "tests/support/StagedTree.h"
#include "view/CTableModeFlags.h"
#include "view/ITableSound.h"

namespace tableview_test {

using FakeUser = testing_support::FakeUserItem;

struct WindowMessage {
    std::uint32_t code;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const WindowMessage&) const = default;
};

// The game dialog's side: every message the view posts or sends, in order.
class MessageLog : public platform::MessageReceiver {
public:
    std::intptr_t OnWindowMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        messages.push_back({code, wParam, lParam});
        return 0;
    }
    void OnTimer(std::uint32_t) override {}

    // Posted messages arrive once the event queue runs.
    std::vector<WindowMessage> Take()
    {
        QCoreApplication::sendPostedEvents();
        std::vector<WindowMessage> taken;
        taken.swap(messages);
        return taken;
    }

    std::vector<WindowMessage> messages;
};

struct SoundLog : ITableSound {
    void PlaySound(const std::string& name, int gender, int type) override
    {
        names.push_back(name + "/" + std::to_string(gender) + "/" + std::to_string(type));
    }
    void EnableSound(bool enable) override { names.push_back(enable ? "enable" : "disable"); }
    std::vector<std::string> names;
};

// The table view built on a copy of the staged game folder, in a main window of the given
// outer size with a view of the same size, its messages and sounds recorded and the library
// clock advanced by hand.
class TableViewBed {
public:
    static constexpr int NormalWidth = 1024;
    static constexpr int NormalHeight = 738;
    static constexpr int BigWidth = 1440;
    static constexpr int BigHeight = 838;

    explicit TableViewBed(int width = NormalWidth, int height = NormalHeight, bool build = true)
        : outer_(width, height)
    {
        CL_System::set_game_folder(tree.GameFolder());
        view.SetMessageTarget(&port);
        view.SetSound(&sounds);
        if (build)
            Build();
    }

    // The main window shows, so that the display's buffer follows the view's size at once.
    bool Build()
    {
        mainWindow.show();
        built = view.Create(&mainWindow);
        ResizeMainWindow(outer_.width, outer_.height);
        return built;
    }

    // The outer size includes whatever frame the platform gives the window.
    void ResizeMainWindow(int width, int height)
    {
        const QSize frame = mainWindow.frameGeometry().size() - mainWindow.geometry().size();
        mainWindow.resize(width - frame.width(), height - frame.height());
        QCoreApplication::processEvents();
        view.Resize(QRect(QPoint(0, 0), mainWindow.size()));
        QCoreApplication::processEvents();
    }

    // The main window at an outer size with the view at the place the frame gives it.
    void ResizeFrame(QSize outer, const QRect& viewPlace)
    {
        const QSize frame = mainWindow.frameGeometry().size() - mainWindow.geometry().size();
        mainWindow.resize(outer - frame);
        QCoreApplication::processEvents();
        view.Resize(viewPlace);
        QCoreApplication::processEvents();
    }

    CL_GUIManager& Gui() { return *view.GetGuiManager(); }
    CL_GUIComponent& Root() { return *view.GetRootComponent(); }

    // Paints what changed; the frame as it now stands.
    const QImage& Frame()
    {
        Gui().render_windows();
        return view.GetDisplayWindow()->get_back_buffer();
    }
    QRgb Pixel(int x, int y) { return Frame().pixel(x, y) | 0xFF000000u; }

    // A picture of the game folder, for comparing what the table drew.
    QImage Picture(const std::string& name) const
    {
        return QImage(QString::fromStdString(CL_System::resolve_file(name).string()))
            .convertToFormat(QImage::Format_ARGB32);
    }

    void Pointer(CL_InputEvent::Type type, CL_Point at, int id = CL_MOUSE_LEFT)
    {
        CL_InputEvent event;
        event.device = CL_InputEvent::pointer;
        event.type = type;
        event.id = id;
        event.mouse_pos = at;
        Gui().process_input(event);
    }
    void Click(CL_Point at, int id = CL_MOUSE_LEFT)
    {
        Pointer(CL_InputEvent::pressed, at, id);
        Pointer(CL_InputEvent::released, at, id);
    }

    testing_support::StagedTree tree;
    cl_test::ManualClock clock;
    QWidget mainWindow;
    CGameClientView view;
    MessageLog log;
    platform::MessagePort port{log};
    SoundLog sounds;
    bool built = false;

private:
    CL_Size outer_;
};

inline CL_Point Centre(const CL_GUIComponent& component)
{
    const CL_Rect box = component.get_geometry();
    return {box.left + box.get_width() / 2, box.top + box.get_height() / 2};
}

} // namespace tableview_test
