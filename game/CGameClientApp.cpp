#include "game/CGameClientApp.h"

#include "app/CGameFrameDlg.h"
#include "app/CGlobalOption.h"
#include "app/CStandInMessageBox.h"
#include "game/CGameClientDlg.h"
#include "panels/BassSndManager.h"

#include <new>

CGameFrameDlg* CGameClientApp::CreateMainDialog()
{
    return new (std::nothrow) CGameClientDlg();
}

// A frame start-up that failed has already said so and ends the program: no sound starts.
bool CGameClientApp::InitInstance()
{
    if (!CGameFrameApp::InitInstance())
        return false;
    BassSndManager& sounds = GetBassSndManager();
    sounds.Init(g_GlobalOption.GetGameFolder() + "snd.xml");
    m_soundThread = std::jthread([&sounds](std::stop_token stop) { sounds.LoadSndResource(stop); });
    return true;
}

// A catalogue still loading is of no use any more: the thread stops between two samples.
int CGameClientApp::ExitInstance()
{
    if (m_soundThread.joinable()) {
        m_soundThread.request_stop();
        m_soundThread.join();
    }
    return CGameFrameApp::ExitInstance();
}

int CGameClientApp::DoMessageBox(const std::string& text, std::uint32_t style, std::uint32_t helpId)
{
    MessageBoxParams params;
    params.useCaptions = true;
    params.okCaption = OkCaption;
    params.yesCaption = "是";
    params.noCaption = "否";
    return ShowMessageBox(text, style, helpId, &params);
}

// With a main dialog the box is its own, over the dialog brought back to the front; without
// one it is a plain box of its own.
int CGameClientApp::ShowMessageBox(const std::string& text, std::uint32_t style, std::uint32_t,
                                   MessageBoxParams* params)
{
    CGameFrameDlg* dialog = GetMainDialog();
    if (dialog != nullptr && !dialog->IsWindowAlive())
        dialog = nullptr;
    if (dialog != nullptr) {
        dialog->RestoreIfMinimized();
        dialog->ActivateFrame();
    }
    return CStandInMessageBox::Show(text, MessageBoxCaption, dialog, style, params != nullptr ? *params : MessageBoxParams{});
}
