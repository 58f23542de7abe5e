#pragma once

#include "app/CFrameScriptTable.h"
#include "app/MessageBoxParams.h"
#include "platform/MessagePort.h"
#include "platform/MessageReceiver.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class CGameFrameDlg;
class CGameFrameView;

// The application object of the table client. It starts the program, owns the main dialog,
// runs the pump in which the 2D library's keep-alive step alternates with Qt's events, hands
// crashes to the crash reporter, shows every message box and answers platform addresses
// and script-handled button clicks. The game derives its application from it.
class CGameFrameApp : public platform::MessageReceiver {
public:
    static constexpr const char* UrlScheme = "Velmor://";
    // The exit code of a start-up that failed.
    static constexpr int StartupFailedExitCode = 1;
    // A termination signal ends the program within this time, whatever it is doing.
    static constexpr std::chrono::milliseconds EndingBound{3000};

    CGameFrameApp();
    ~CGameFrameApp() override;
    CGameFrameApp(const CGameFrameApp&) = delete;
    CGameFrameApp& operator=(const CGameFrameApp&) = delete;

    // The one application object of the process.
    static CGameFrameApp* GetApp() { return s_app; }

    // Start-up, the run loop and the exit step; returns the program's exit code. Qt's
    // application object must exist.
    int Run(int argc, char** argv);

    virtual CGameFrameDlg* CreateMainDialog() = 0;
    virtual CGameFrameDlg* GetMainDialog() { return m_pMainDialog; }
    virtual CGameFrameView* GetGameView() { return m_pGameView; }
    virtual std::string GetPlatformResPath();
    virtual int ShowMessageBox(const std::string& text, std::uint32_t style, std::uint32_t helpId,
                               MessageBoxParams* params);
    virtual int OnPlatformUrl(const char* url, platform::MessagePort* window);
    virtual bool OnScriptButtonClick(const std::string& buttonName);
    virtual bool CallScriptFunction(const std::string& category, const std::string& name);
    virtual int KeepAlive();
    virtual void LogText(const std::string& text);

    virtual bool InitInstance();
    virtual int ExitInstance();
    virtual bool PumpMessage();
    virtual bool OnIdle(long idleCount);
    virtual int DoMessageBox(const std::string& text, std::uint32_t style, std::uint32_t helpId);

    // A box without an icon gets the exclamation (OK, OK-Cancel) or the question (Yes-No,
    // Yes-No-Cancel) icon.
    static std::uint32_t StyleWithDefaultIcon(std::uint32_t style);
    int AppMessageBox(const std::string& text, std::uint32_t style, std::uint32_t helpId, int timeoutSeconds);
    // The player's notice that no browser opened an address: one line naming the site, in a
    // box that closes itself, shown once the step that opened the address is over. A
    // failure while a notice waits or shows adds none.
    void NoticeBrowserFailure(const std::string& address);
    static std::string BrowserFailureText(const std::string& address);
    static constexpr int BrowserNoticeSeconds = 3;
    // The quitting flag; it also begins the ending.
    void SetQuitting();
    bool IsQuitting() const { return m_bQuitting != 0; }
    // From here on the client only ends: no script runs and no new message box opens (one
    // asked for answers IDCANCEL at once).
    void BeginEnding();
    bool IsEnding() const { return m_bEnding; }
    // Posts the quit message with its exit code to the run loop.
    void PostQuitMessage(int exitCode);
    // The whole command line: the program path and its arguments, quoted where they hold
    // blanks or quotes (`platform::CommandLine`).
    const std::string& GetCommandLine() const { return m_commandLine; }
    const std::string& GetAppName() const { return m_appName; }
    // The platform folder, with a trailing '/': the parent of the program's folder.
    std::string GetPlatformFolder() const;

    std::intptr_t OnWindowMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnTimer(std::uint32_t timerId) override;

protected:
    void DeleteMainDialog();
    // For tests that drive the steps themselves: sets up what `Run` sets up.
    void PrepareRun(int argc, char** argv);
    // The program file the folders are taken from; the running program's own by default.
    void SetProgramPath(const std::filesystem::path& path) { m_programPath = path; }

private:
    static constexpr std::uint32_t KeepAliveTimerId = 1;

    void InstallCrashHandler();
    void ArmKeepAliveTimer();
    void ScheduleTestCloseRequest();
    void OnTerminationSignal();
    void StartMainDialog();
    void StartScriptHost();
    void UseDialogTypeface();
    // Shows the failure in the start-up failure text and removes the main dialog; false.
    // The log gets that text and then the reason, when there is one.
    bool FailStartup(const std::string& failure, const std::string& reason);

    static CGameFrameApp* s_app;

    CGameFrameDlg* m_pMainDialog = nullptr;
    CGameFrameView* m_pGameView = nullptr;
    std::uint8_t m_bQuitting = 0;
    bool m_bEnding = false;
    std::unique_ptr<platform::MessagePort> m_port;
    bool m_bQuitReceived = false;
    // The library threw in a keep-alive step run by the timer: the pump ends at its next step.
    bool m_bLibraryFailed = false;
    bool m_bPumpWasIdle = false;
    bool m_bBrowserNoticeDue = false;
    int m_exitCode = 0;
    std::filesystem::path m_programPath;
    std::string m_commandLine;
    std::string m_appName = "Mardle";
    CFrameScriptTable m_scriptTable{*this};
};
