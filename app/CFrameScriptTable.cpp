/*
 * Serves the scripts' table calls by fetching the view or main dialog from the application at each
 * call, never caching either. A call made before the dialog exists, or after it is deleted, falls
 * through: lookups give null or room 0, and actions do nothing. Message boxes and the game version
 * need neither the view nor the dialog.
 */
#include "app/CFrameScriptTable.h"

#include "app/CGameFrameApp.h"
#include "app/CGameFrameDlg.h"
#include "app/CGameFrameView.h"
#include "app/CGlobalOption.h"
#include "app/MessageBoxStyles.h"
#include "cl/CL_ResourceManager.h"
#include "platform/PathLookup.h"

CL_GUIComponent* CFrameScriptTable::GetRootComponent()
{
    CGameFrameView* view = m_app.GetGameView();
    return view != nullptr ? view->GetRootComponent() : nullptr;
}

void CFrameScriptTable::LoadGuiXml(const std::string& file, const std::string& parentId)
{
    if (CGameFrameView* view = m_app.GetGameView())
        view->LoadGuiXml(file, parentId);
}

// A relative file is taken against the game folder.
void CFrameScriptTable::LoadResources(const std::string& file)
{
    CGameFrameView* view = m_app.GetGameView();
    // Without a view or its resource manager, nothing is loaded and no error reaches the script.
    if (view == nullptr || view->GetResourceManager() == nullptr)
        return;
    view->GetResourceManager()->load(platform::PathLookup::Resolve(g_GlobalOption.GetGameFolder(), file).string());
}

void CFrameScriptTable::OpenUrl(const std::string& address, std::uint32_t mode)
{
    if (CGameFrameDlg* dialog = m_app.GetMainDialog())
        dialog->OnWebMessage(address.c_str(), static_cast<std::int32_t>(mode));
}

void CFrameScriptTable::ShowChatLine(const std::string& text, bool activity)
{
    CGameFrameDlg* dialog = m_app.GetMainDialog();
    if (dialog == nullptr)
        return;
    if (activity)
        dialog->InsertActivityMessage(text.c_str());
    else
        dialog->InsertSystemString(text.c_str());
}

void CFrameScriptTable::ShowMessageBox(const std::string& text)
{
    // Always a plain OK box with help id 0, and the button pressed is discarded.
    m_app.DoMessageBox(text, MB_OK, 0);
}

int CFrameScriptTable::GetRoomId()
{
    CGameFrameDlg* dialog = m_app.GetMainDialog();
    // A missing dialog yields 0, which a script cannot tell apart from a room whose id is 0.
    return dialog != nullptr ? dialog->GetServerAttribute().wServerID : 0;
}

int CFrameScriptTable::GetGameVersion()
{
    return g_GlobalOption.GetGameVersion();
}
