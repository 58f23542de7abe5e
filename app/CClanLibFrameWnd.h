#pragma once

#include "cl/CL_Rect.h"
#include "cl/CL_Slot.h"

#include <QPointer>
#include <QRect>
#include <memory>
#include <vector>

class CL_DisplayWindow;
class CL_GUIComponent;
class CL_GUIManager;
class CL_GUIMessage;
class CL_GraphicContext;
class CL_ResourceManager;
class CL_Window;
class QWidget;

// The child window in which the 2D library draws the table: it sets up the library on the
// window (resources, theme, display window, GUI manager, one root window) and routes the
// library's resize, render and input callbacks to its virtual operations.
class CClanLibFrameWnd {
public:
    static constexpr const char* WindowClassName = "MyGameWnd";
    static constexpr const char* DisplayWindowTitle = "ClanLibWnd";
    static constexpr const char* ThemeResourceFile = "ThemeRes/resources.xml";
    static constexpr const char* ThemeStyleSheet = "ThemeRes/theme.css";

    CClanLibFrameWnd();
    virtual ~CClanLibFrameWnd();
    CClanLibFrameWnd(const CClanLibFrameWnd&) = delete;
    CClanLibFrameWnd& operator=(const CClanLibFrameWnd&) = delete;

    virtual bool Create(QWidget* parent);
    virtual bool InitClanLib();
    virtual void ShutDown();
    virtual void Resize(const QRect& rect);
    virtual QWidget* GetHwnd() const;
    virtual void ResetGameView() = 0;
    virtual void RectifyComponents(int width, int height) = 0;
    virtual void Render(CL_GraphicContext& gc, const CL_Rect& clip);
    virtual void SetRootGeometry(const CL_Rect& rect);
    virtual void Update(unsigned int elapsedMs);
    virtual void OnInput(CL_GUIMessage& message);

    CL_GUIComponent* GetRootComponent() const;
    CL_ResourceManager* GetResourceManager() const { return m_pViewResources.get(); }
    CL_GUIManager* GetGuiManager() const { return m_pGuiManager.get(); }
    CL_DisplayWindow* GetDisplayWindow() const { return m_pDisplayWindow.get(); }

private:
    QPointer<QWidget> m_hWnd;
    std::unique_ptr<CL_ResourceManager> m_pThemeResources;
    std::unique_ptr<CL_DisplayWindow> m_pDisplayWindow;
    std::unique_ptr<CL_GUIManager> m_pGuiManager;
    std::unique_ptr<CL_Window> m_pRootWindow;
    std::unique_ptr<CL_ResourceManager> m_pViewResources;
    std::vector<CL_Slot> m_slots;
};
