/*
 * Hosts the 2D library's display inside a Qt child widget and builds the library's objects on it.
 * Create makes and shows the widget, then InitClanLib loads the theme, opens a display on the
 * widget, puts a GUI manager over it and adds a root window that fills the client area. The
 * display's resize signal and Resize both keep the root window the widget's size, and Resize then
 * passes the size to the derived RectifyComponents. The root window's render and message callbacks
 * return through Render and OnInput.
 */
#include "app/CClanLibFrameWnd.h"

#include "cl/CL_DisplayWindow.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_GUIMessage.h"
#include "cl/CL_InputCodes.h"
#include "cl/CL_ResourceManager.h"
#include "cl/CL_System.h"
#include "cl/CL_Window.h"

#include <QWidget>

namespace {

// InitClanLib reads the widget's rect, so the display and root window start at 500 by 200 until
// the first Resize.
constexpr int InitialWidth = 500;
constexpr int InitialHeight = 200;

// Turns a path relative to the game folder into a full path string through the library's file
// lookup.
std::string GameFile(const char* relative)
{
    return CL_System::resolve_file(relative).string();
}

} // namespace

CClanLibFrameWnd::CClanLibFrameWnd() = default;

CClanLibFrameWnd::~CClanLibFrameWnd()
{
    // The connections go first, so the resize signal cannot reach SetRootGeometry during teardown.
    // The GUI objects go before the display they sit on, and the widget goes last.
    m_slots.clear();
    m_pRootWindow.reset();
    m_pGuiManager.reset();
    m_pDisplayWindow.reset();
    m_pViewResources.reset();
    // If Qt already destroyed the widget with its parent, the QPointer yields null, and deleting
    // null does nothing.
    delete m_hWnd.data();
}

bool CClanLibFrameWnd::Create(QWidget* parent)
{
    auto* window = new QWidget(parent);
    window->setObjectName(WindowClassName);
    window->setWindowTitle(WindowClassName);
    window->setGeometry(0, 0, InitialWidth, InitialHeight);
    // StrongFocus lets both Tab and a click focus the widget, and the focus proxy set in
    // InitClanLib hands that focus to the display.
    window->setFocusPolicy(Qt::StrongFocus);
    window->show();
    m_hWnd = window;
    // The base InitClanLib returns true on every path, so Create succeeds unless an override says
    // otherwise.
    return InitClanLib();
}

bool CClanLibFrameWnd::InitClanLib()
{
    const QRect client = m_hWnd->rect();
    m_pThemeResources = std::make_unique<CL_ResourceManager>(GameFile(ThemeResourceFile));
    m_pDisplayWindow = std::make_unique<CL_DisplayWindow>(m_hWnd.data(), CL_Size(client.width(), client.height()),
                                                          DisplayWindowTitle);
    // The child window and the display are one window on the original platform: whoever
    // gives the child window the focus gives it to the display, which takes the keys.
    m_hWnd->setFocusProxy(m_pDisplayWindow->get_widget());
    m_pGuiManager = std::make_unique<CL_GUIManager>(*m_pDisplayWindow);
    // The theme file is used twice: here as the GUI theme, and through m_pThemeResources as the
    // manager's resources.
    m_pGuiManager->set_theme(GameFile(ThemeResourceFile));
    m_pGuiManager->set_resources(m_pThemeResources.get());
    m_pGuiManager->set_css_document(GameFile(ThemeStyleSheet));
    m_pRootWindow = std::make_unique<CL_Window>(m_pGuiManager.get());
    m_pRootWindow->set_geometry(CL_Rect(0, 0, client.width(), client.height()));
    // The connection lasts only as long as its slot object, so the slot is kept in m_slots.
    m_slots.push_back(m_pDisplayWindow->sig_resize().connect(
        [this](int width, int height) { SetRootGeometry(CL_Rect(0, 0, width, height)); }));
    m_pRootWindow->func_render().set(this, &CClanLibFrameWnd::Render);
    m_pRootWindow->func_process_message().set(this, &CClanLibFrameWnd::OnInput);
    // An empty manager for the view to fill. GetResourceManager hands out this one, not the
    // theme's.
    m_pViewResources = std::make_unique<CL_ResourceManager>();
    return true;
}

void CClanLibFrameWnd::ShutDown()
{
    // Only hides the widget, and the library objects stay until the destructor.
    if (m_hWnd.isNull())
        return;
    m_hWnd->hide();
}

void CClanLibFrameWnd::Resize(const QRect& rect)
{
    // Before InitClanLib has built the root window, a resize is ignored and RectifyComponents is
    // not called.
    if (!m_pRootWindow)
        return;
    m_hWnd->setGeometry(rect);
    // Example: a rect at (10, 20) of size 800 by 600 moves the widget there. The display and root
    // window get (0, 0, 800, 600), because both are placed inside the widget.
    m_pDisplayWindow->set_position(CL_Rect(0, 0, rect.width(), rect.height()));
    m_pRootWindow->set_geometry(CL_Rect(0, 0, rect.width(), rect.height()));
    RectifyComponents(rect.width(), rect.height());
}

QWidget* CClanLibFrameWnd::GetHwnd() const
{
    return m_hWnd.data();
}

void CClanLibFrameWnd::Render(CL_GraphicContext&, const CL_Rect&) {}

void CClanLibFrameWnd::SetRootGeometry(const CL_Rect& rect)
{
    if (m_pRootWindow)
        m_pRootWindow->set_geometry(rect);
}

void CClanLibFrameWnd::Update(unsigned int) {}

void CClanLibFrameWnd::OnInput(CL_GUIMessage& message)
{
    if (!message.is_input())
        return;
    const CL_InputEvent& event = message.get_event();
    // Only a left press pulls keyboard focus to the widget, which passes it on to the display.
    // Keys, other pointer events and non-input messages pass untouched.
    if (event.is_pointer() && event.type == CL_InputEvent::pressed && event.id == CL_MOUSE_LEFT && !m_hWnd.isNull())
        m_hWnd->setFocus(Qt::MouseFocusReason);
}

CL_GUIComponent* CClanLibFrameWnd::GetRootComponent() const
{
    return m_pRootWindow.get();
}
