#include "game/CGameClientApp.h"

#include "app/CGameFrameDlg.h"
#include "app/CGlobalOption.h"
#include "app/CGameFrameView.h"
#include "app/MessageBoxStyles.h"
#include "game/CGameClientDlg.h"
#include "panels/BassSndManager.h"
#include "panels/SdlAudio.h"
#include "skin/CSkinPicture.h"
#include "skin/CUtilitFun.h"
#include "skin/SkinMessageBox.h"

#include <new>

CGameFrameDlg* CGameClientApp::CreateMainDialog()
{
    return new (std::nothrow) CGameClientDlg();
}

// A frame start-up that failed has already said so and ends the program: no sound starts.
// The sound output opens and the catalogue loads once the table's first frame is shown: the
// table shows no sooner for them, and they would take from the start's time.
bool CGameClientApp::InitInstance()
{
    SdlAudio::Instance().HoldOpening();
    if (!CGameFrameApp::InitInstance())
        return false;
    BassSndManager& sounds = GetBassSndManager();
    sounds.Init(g_GlobalOption.GetGameFolder() + "snd.xml");
    auto startSounds = [this, &sounds] {
        SdlAudio::Instance().ReleaseOpening();
        m_soundThread = std::jthread([&sounds](std::stop_token stop) { sounds.LoadSndResource(stop); });
    };
    if (CGameFrameView* view = GetMainDialog()->GetGameView())
        view->CallAfterFirstFrame(startSounds);
    else
        startSounds();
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
    return ShowMessageBox(text, style, helpId, &params);
}

// The game's look: white text and the game's captions on the game's pictures.
void CGameClientApp::UseGameLook(MessageBoxParams& params)
{
    params.textColor = 0xFFFFFF;
    params.backgroundColor = 0xFFFFFF;
    params.useCaptions = true;
    params.Caption(MsgBoxCaption::Ok) = OkCaption;
    params.Caption(MsgBoxCaption::Cancel) = "取  消";
    params.Caption(MsgBoxCaption::Yes) = "是";
    params.Caption(MsgBoxCaption::No) = "否";
}

// With a main dialog the box is the game's, over the dialog brought back to the front;
// without one it is the common skin's. Every box drawn on the game's dark pictures takes the
// game's white text and captions, unless the caller chose a text colour itself.
int CGameClientApp::ShowMessageBox(const std::string& text, std::uint32_t style, std::uint32_t,
                                   MessageBoxParams* params)
{
    if (IsEnding())
        return IDCANCEL;
    MessageBoxParams record = params != nullptr ? *params : MessageBoxParams{};
    CGameFrameDlg* dialog = GetMainDialog();
    if (dialog == nullptr || !dialog->IsWindowAlive())
        return SkinMessageBox(nullptr, text, MessageBoxCaption, style, &record);
    dialog->RestoreIfMinimized();
    dialog->ActivateFrame();
    if (record.textColor == MessageBoxParams::NoColor)
        UseGameLook(record);
    const std::string folder = g_GlobalOption.GetGameFolder() + "Images/MsgBox/";
    const auto picture = [&folder](const char* name) {
        return CUtilitFun::GetCachedImage(folder + name, CUtilitFun::FormatDetect);
    };
    const SkinMsgBoxPictures pictures{picture("bordertl.bmp"), picture("bordertm.bmp"), picture("bordertr.bmp"),
                                      picture("borderl.bmp"),  picture("borderr.bmp"),  picture("borderBl.bmp"),
                                      picture("borderBM.bmp"), picture("borderBR.bmp"), picture("bg.bmp"),
                                      picture("bt_close.bmp"), picture("bt_default.bmp")};
    return SkinMessageBox(dialog, text, MessageBoxCaption, style, &record, &pictures);
}
