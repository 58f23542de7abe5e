#include "app/CGameFrameApp.h"

#include "app/CGameFrameDlg.h"
#include "app/CGlobalOption.h"
#include "skin/CSkinAttribute.h"
#include "skin/CSkinDialogTemplate.h"
#include "skin/SkinMessageBox.h"
#include "app/MessageBoxStyles.h"
#include "app/QtTranslations.h"
#include "app/StartupFailure.h"
#include "app/StartWarmup.h"
#include "cl/CL_Exception.h"
#include "cl/CL_FontSubstitutes.h"
#include "cl/CL_KeepAlive.h"
#include "cl/CL_System.h"
#include "cl/CL_Timer.h"
#include "panels/UrlCommandSignal.h"
#include "platform/CommandLine.h"
#include "platform/DebugOutput.h"
#include "platform/OpenUrlInBrowser.h"
#include "platform/CrashHandler.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowMessageCodes.h"
#include "script/CScriptAddinManager.h"
#include "widgets/CLE_ImageButton.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr const char* StartupFailureFormat = "由于 [ %s ] 游戏程序即将退出。";
constexpr int KeepAliveWaitMs = 1;
constexpr const char* DialogTypeface = "宋体";

std::filesystem::path ProgramPath()
{
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

// The termination signals' arrival hook for the time of a scope.
class ArrivalHookScope {
public:
    explicit ArrivalHookScope(void (*hook)()) { platform::TerminationSignals::SetArrivalHook(hook); }
    ~ArrivalHookScope() { platform::TerminationSignals::SetArrivalHook(nullptr); }
    ArrivalHookScope(const ArrivalHookScope&) = delete;
    ArrivalHookScope& operator=(const ArrivalHookScope&) = delete;
};

std::string_view Trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

CGameFrameApp* CGameFrameApp::s_app = nullptr;

CGameFrameApp::CGameFrameApp() : m_programPath(ProgramPath())
{
    s_app = this;
}

CGameFrameApp::~CGameFrameApp()
{
    if (m_port)
        CL_Timer::func_started().clear();
    CLE_ImageButton::FuncGlobalClicked().clear();
    GetUrlCommandSignal().Disconnect();
    platform::SetBrowserFailureNotice({});
    if (CScriptAddinManager::GetInstance().GetTable() == &m_scriptTable)
        CScriptAddinManager::GetInstance().SetTable(nullptr);
    if (s_app == this)
        s_app = nullptr;
}

void CGameFrameApp::PrepareRun(int argc, char** argv)
{
    m_commandLine = platform::CommandLine::Join(std::vector<std::string>(argv, argv + argc));
    m_port = std::make_unique<platform::MessagePort>(*this);
    // The pump's wait for Qt's events lasts until the library's next timer is due, and a
    // timer started meanwhile shortens it.
    CL_Timer::func_started().set([this] { ArmKeepAliveTimer(); });
    ArmKeepAliveTimer();
    // Before any window: the standard dialogs the game opens speak Chinese.
    InstallQtChineseTranslations();
    platform::SetBrowserFailureNotice([](const std::string& address) {
        if (CGameFrameApp* app = GetApp())
            app->NoticeBrowserFailure(address);
    });
    m_bQuitReceived = false;
    m_bLibraryFailed = false;
    m_exitCode = 0;
}

int CGameFrameApp::Run(int argc, char** argv)
{
    PrepareRun(argc, argv);
    const platform::TerminationSignals terminationSignals([this](int) { OnTerminationSignal(); });
    // Whatever the user-interface thread is doing when a signal comes, a running script
    // stops at its next instruction.
    const ArrivalHookScope stopScripts([] { CScriptAddinManager::GetInstance().RequestStop(); });
    // A signal during the program's own start: nothing is open yet that needs an orderly end.
    if (platform::TerminationSignals::Arrived())
        return 0;
    if (!InitInstance()) {
        ExitInstance();
        return StartupFailedExitCode;
    }
    ScheduleTestCloseRequest();
    long idleCount = 0;
    while (PumpMessage()) {
        if (m_bPumpWasIdle && !OnIdle(idleCount++))
            break;
    }
    CL_Timer::func_started().clear();
    m_port->KillTimer(KeepAliveTimerId);
    return ExitInstance();
}

// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl-C, the end of the session) close the client as
// the kernel's close order does, without a question: open boxes are answered by closing
// them, the options are saved and the frame goes; the exit code is 0.
void CGameFrameApp::OnTerminationSignal()
{
    BeginEnding();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isModal())
            continue;
        // A box without Cancel (Yes/No, its own buttons, buttons still disabled) ignores
        // Esc: the end answers it with IDCANCEL all the same.
        if (auto* box = dynamic_cast<CSkinDialogTemplate*>(window))
            box->done(IDCANCEL);
        else if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    }
    if (m_pMainDialog != nullptr && m_pMainDialog->IsWindowAlive())
        m_pMainDialog->CloseGameFrame(1);
    else
        PostQuitMessage(0);
}

// MARDLE_CLOSE_AFTER_MS: a run without a user (tests, the sanitizer run) gets a close
// request after that many milliseconds, as if the user had closed the window.
void CGameFrameApp::ScheduleTestCloseRequest()
{
    const char* setting = std::getenv("MARDLE_CLOSE_AFTER_MS");
    if (setting == nullptr || *setting == '\0' || m_pMainDialog == nullptr)
        return;
    const int delayMs = std::atoi(setting);
    QTimer::singleShot(std::max(delayMs, 0), m_pMainDialog, [this] {
        if (m_pMainDialog != nullptr)
            m_pMainDialog->PostMessage(platform::WM_CLOSE);
    });
}

std::string CGameFrameApp::GetPlatformFolder() const
{
    return m_programPath.parent_path().parent_path().string() + "/";
}

std::string CGameFrameApp::GetPlatformResPath()
{
    return GetPlatformFolder() + "Res/Common/";
}

bool CGameFrameApp::InitInstance()
{
    InstallCrashHandler();
    try {
        g_GlobalOption.Init(m_programPath.string());
        platform::CrashHandler::SetUserKey(g_GlobalOption.GetUserKey());
        CL_System::set_game_folder(g_GlobalOption.GetGameFolder());
        StartMainDialog();
        StartScriptHost();
        return true;
    } catch (const StartupFailure& failure) {
        return FailStartup(failure.what(), failure.Reason());
    } catch (const std::runtime_error& failure) {
        return FailStartup(failure.what(), "");
    } catch (const char* text) {
        return FailStartup(text, "");
    }
}

void CGameFrameApp::InstallCrashHandler()
{
    platform::CrashHandler::Install(GetPlatformFolder());
}

void CGameFrameApp::StartMainDialog()
{
    LoadSkin(GetPlatformResPath());
    GetUrlCommandSignal().Connect([this](const std::string& address, platform::MessagePort* window) {
        return OnPlatformUrl(address.c_str(), window) != 0;
    });
    CLE_ImageButton::FuncGlobalClicked().set([this](const std::string& name) { return OnScriptButtonClick(name); });
    StartWarmup::AwaitFontConfiguration();
    UseDialogTypeface();
    m_pMainDialog = CreateMainDialog();
    if (m_pMainDialog == nullptr)
        throw std::runtime_error("游戏主窗口创建失败");
    m_pMainDialog->Create(CGameFrameDlg::DialogResourceId);
    m_pGameView = m_pMainDialog->GetGameView();
}

// The scripts folder, the programming interface, then the add-ins "Activity" and
// "GameConfig". The host's lines go to the log of whichever application is running.
void CGameFrameApp::StartScriptHost()
{
    CScriptAddinManager& host = CScriptAddinManager::GetInstance();
    host.SetLogSink([](const std::string& text) {
        if (CGameFrameApp* app = GetApp())
            app->LogText(text);
        else
            platform::DebugOutput::Write(text);
    });
    host.SetTable(&m_scriptTable);
    host.SetScriptFolder(g_GlobalOption.GetGameFolder() + "Scripts/");
    host.RegisterScriptApi();
    host.LoadScriptAddin("Activity");
    host.LoadScriptAddin("GameConfig");
}

// The windows write in "宋体" as the original's dialogs do, at the size the desktop gives its
// own texts; the one face holds the Chinese and the Latin characters alike.
void CGameFrameApp::UseDialogTypeface()
{
    CL_FontSubstitutes::install_for_widgets();
    QFont font = QApplication::font();
    font.setFamilies({QString::fromUtf8(DialogTypeface)});
    QApplication::setFont(font);
}

bool CGameFrameApp::FailStartup(const std::string& failure, const std::string& reason)
{
    char text[1024];
    std::snprintf(text, sizeof text, StartupFailureFormat, failure.c_str());
    LogText(text);
    if (!reason.empty())
        LogText(reason);
    DoMessageBox(text, MB_ICONERROR, 0);
    DeleteMainDialog();
    return false;
}

void CGameFrameApp::DeleteMainDialog()
{
    delete m_pMainDialog;
    m_pMainDialog = nullptr;
    m_pGameView = nullptr;
}

int CGameFrameApp::ExitInstance()
{
    CScriptAddinManager::GetInstance().Clear();
    DeleteMainDialog();
    return m_exitCode;
}

bool CGameFrameApp::PumpMessage()
{
    if (m_bLibraryFailed || KeepAlive() == 0 || IsQuitting() || m_bQuitReceived)
        return false;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Only the keep-alive timer of a prepared run bounds the wait.
    const auto flags = m_port ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents;
    m_bPumpWasIdle = dispatcher == nullptr || !dispatcher->processEvents(flags);
    return !m_bQuitReceived;
}

bool CGameFrameApp::OnIdle(long)
{
    return !m_bLibraryFailed && KeepAlive() != 0 && !IsQuitting();
}

int CGameFrameApp::KeepAlive()
{
    if (IsQuitting())
        return 1;
    try {
        CL_KeepAlive::process(KeepAliveWaitMs);
    } catch (const CL_Exception& exception) {
        LogText(exception.get_message());
        return 0;
    }
    ArmKeepAliveTimer();
    return 1;
}

// The keep-alive timer runs only while a library timer does, and fires when the first is due.
void CGameFrameApp::ArmKeepAliveTimer()
{
    if (!m_port)
        return;
    const int dueMs = CL_Timer::ms_until_next_due();
    if (dueMs < 0)
        m_port->KillTimer(KeepAliveTimerId);
    else
        m_port->SetTimer(KeepAliveTimerId, std::max(dueMs, KeepAliveWaitMs));
}

void CGameFrameApp::SetQuitting()
{
    m_bQuitting = 1;
    BeginEnding();
}

// A script waiting in a box that the end closes would otherwise go on, open the next box
// and hold the end up, or run on after the kernel is gone.
void CGameFrameApp::BeginEnding()
{
    m_bEnding = true;
    CScriptAddinManager::GetInstance().StopScripts();
}

void CGameFrameApp::LogText(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
}

void CGameFrameApp::PostQuitMessage(int exitCode)
{
    m_exitCode = exitCode;
    if (m_port)
        m_port->PostMessage(platform::WM_QUIT, static_cast<std::uintptr_t>(exitCode));
}

std::intptr_t CGameFrameApp::OnWindowMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t)
{
    if (code == platform::WM_QUIT) {
        m_bQuitReceived = true;
        m_exitCode = static_cast<int>(wParam);
    }
    return 0;
}

// Qt runs the keep-alive timer in every event loop, a message box's own included, so the
// library's timers keep firing while a modal loop holds the pump.
void CGameFrameApp::OnTimer(std::uint32_t timerId)
{
    if (timerId == KeepAliveTimerId && KeepAlive() == 0)
        m_bLibraryFailed = true;
}

int CGameFrameApp::DoMessageBox(const std::string& text, std::uint32_t style, std::uint32_t helpId)
{
    MessageBoxParams params;
    return ShowMessageBox(text, style, helpId, &params);
}

int CGameFrameApp::AppMessageBox(const std::string& text, std::uint32_t style, std::uint32_t helpId,
                                 int timeoutSeconds)
{
    MessageBoxParams params;
    params.timeoutSeconds = timeoutSeconds;
    return ShowMessageBox(text, style, helpId, &params);
}

// The framework's message-box procedure with the skinned box; Qt's modality takes care of
// disabling the other windows.
int CGameFrameApp::ShowMessageBox(const std::string& text, std::uint32_t style, std::uint32_t, MessageBoxParams* params)
{
    if (IsEnding())
        return IDCANCEL;
    CGameFrameDlg* owner = m_pMainDialog != nullptr && m_pMainDialog->IsWindowAlive() ? m_pMainDialog : nullptr;
    if (owner != nullptr)
        owner->RestoreIfMinimized();
    style = StyleWithDefaultIcon(style);
    MessageBoxParams record = params != nullptr ? *params : MessageBoxParams{};
    const MessageBoxParams chinese = ChineseCaptionParams();
    record.useCaptions = true;
    for (MsgBoxCaption which : {MsgBoxCaption::Ok, MsgBoxCaption::Cancel, MsgBoxCaption::Yes, MsgBoxCaption::No})
        record.Caption(which) = chinese.Caption(which);
    return SkinMessageBox(owner, text, m_appName, style, &record);
}

void CGameFrameApp::NoticeBrowserFailure(const std::string& address)
{
    if (std::exchange(m_bBrowserNoticeDue, true))
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [this, text = BrowserFailureText(address)] {
        if (GetApp() != this)
            return;
        AppMessageBox(text, MB_OK, 0, BrowserNoticeSeconds);
        m_bBrowserNoticeDue = false;
    });
}

std::string CGameFrameApp::BrowserFailureText(const std::string& address)
{
    const QString site = QUrl(QString::fromStdString(address)).host();
    return "找不到网页浏览器，未能打开 " + site.toStdString() + " 的网页。";
}

std::uint32_t CGameFrameApp::StyleWithDefaultIcon(std::uint32_t style)
{
    if ((style & MB_ICONMASK) != 0)
        return style;
    const std::uint32_t type = style & MB_TYPEMASK;
    if (type == MB_OK || type == MB_OKCANCEL)
        return style | MB_ICONEXCLAMATION;
    if (type == MB_YESNO || type == MB_YESNOCANCEL)
        return style | MB_ICONQUESTION;
    return style;
}

int CGameFrameApp::OnPlatformUrl(const char* url, platform::MessagePort* window)
{
    if (url == nullptr || *url == '\0')
        return 0;
    std::string_view text = Trimmed(url);
    const std::string_view scheme = UrlScheme;
    if (text.size() <= scheme.size() || !StartsWithIgnoringCase(text, scheme))
        return 0;
    text.remove_prefix(scheme.size());
    while (!text.empty() && text.back() == '/')
        text.remove_suffix(1);
    const std::string_view command = text.substr(0, text.find(':'));
    if (EqualsIgnoringCase(command, "CloseMyself")) {
        if (window != nullptr)
            window->PostMessage(platform::WM_CLOSE);
        return 1;
    }
    if (EqualsIgnoringCase(command, "CloseParentWnd")) {
        platform::MessagePort* parent = window != nullptr ? window->ParentPort() : nullptr;
        if (parent != nullptr)
            parent->PostMessage(platform::WM_CLOSE);
        return 1;
    }
    return 0;
}

bool CGameFrameApp::OnScriptButtonClick(const std::string& buttonName)
{
    return CallScriptFunction("ClickBtn", buttonName);
}

// The host logs a failing script itself and answers false for it.
bool CGameFrameApp::CallScriptFunction(const std::string& category, const std::string& name)
{
    return CScriptAddinManager::GetInstance().CallScriptFunction(category, name);
}
