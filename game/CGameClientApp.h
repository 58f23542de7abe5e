#pragma once

#include "app/CGameFrameApp.h"

#include <thread>

// The program's application: the frame's start-up with the game's main dialog, then the
// sound catalogue read on a thread of its own, which the exit step ends before the frame's
// exit; every message box is the game's, captioned "提示信息".
class CGameClientApp : public CGameFrameApp {
public:
    static constexpr const char* MessageBoxCaption = "提示信息";
    static constexpr const char* OkCaption = "确  定";

    CGameFrameDlg* CreateMainDialog() override;
    bool InitInstance() override;
    int ExitInstance() override;
    int DoMessageBox(const std::string& text, std::uint32_t style, std::uint32_t helpId) override;
    int ShowMessageBox(const std::string& text, std::uint32_t style, std::uint32_t helpId,
                       MessageBoxParams* params) override;

    // True while the catalogue's loading thread has not been joined.
    bool IsSoundThreadRunning() const { return m_soundThread.joinable(); }

    // White text and the game's captions, for boxes on the game's dark pictures.
    static void UseGameLook(MessageBoxParams& params);

private:
    std::jthread m_soundThread;
};
