// The main dialog: construction, start-up (components, message proxy, kernel) and the end of the
// frame.
#include "app/CGameFrameDlg.h"

#include "app/CClientKernelSink.h"
#include "app/CGameFrameApp.h"
#include "app/CGameFrameView.h"
#include "app/CGlobalOption.h"
#include "app/MessageBoxStyles.h"
#include "app/StartupFailure.h"
#include "app/CenterWindow.h"
#include "core/CMatchInfo.h"
#include "interfaces/IMatchUserStatus.h"
#include "panels/CGameFrameControl.h"
#include "panels/CUserListView.h"
#include "platform/WindowMessageCodes.h"

namespace {

constexpr int InitialWidth = 1024;
constexpr int InitialHeight = 768;
constexpr std::uint8_t UserStatusMask = 0x0F;
constexpr std::uint8_t UserStatusSafeQuitFirst = 3;
constexpr std::uint32_t QuestionStyle = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
constexpr const char* MatchQuitQuestion = "你正在比赛中，强行退出可能会导致退赛，确实要强退吗？";
constexpr const char* GoldEggQuitQuestion = "你正在游戏中，强行退出将被扣金蛋，确实要强退吗？";
constexpr const char* PointsQuitQuestion = "你正在游戏中，强行退出将被扣分，确实要强退吗？";

[[noreturn]] void Fail(const char* text, const char* reason = "")
{
    throw StartupFailure(text, reason);
}

} // namespace

CGameFrameDlg::CGameFrameDlg(CGameFrameView* gameView, CGameFrameControl* facePanel)
    : m_pFacePanel(facePanel), m_pGameView(gameView), m_port(*this)
{
    m_TitleFont.setFamilies({"SimSun", "宋体", "WenQuanYi Micro Hei"});
    m_TitleFont.setPixelSize(12);
    m_TitleFont.setWeight(QFont::Normal);
    m_TitleFont.setStyleStrategy(QFont::PreferDefault);
    CreateCaptionButtons();
}

// The table view belongs to the game's dialog and is gone by now: only the dialog's own
// references are dropped here; the kernel loader releases the kernel with its members.
CGameFrameDlg::~CGameFrameDlg()
{
    DestroyMatchInfo();
    ReleaseFurtherInterfaces();
    if (m_pKernelSink != nullptr) {
        m_pKernelSink->Release();
        m_pKernelSink = nullptr;
    }
}

bool CGameFrameDlg::Create(int)
{
    resize(InitialWidth, InitialHeight);
    m_bWindowAlive = true;
    if (!OnInitDialog())
        return false;
    show();
    return true;
}

bool CGameFrameDlg::OnInitDialog()
{
    if (!LoadFrameSkin())
        FailOnFramePicture();
    ShowMinimizeAndMaximizeBoxes();
    m_pKernelSink = new CClientKernelSink(*this);
    m_pKernelSink->AddRef();
    if (!m_GameSnd.Init())
        Fail("初始化声音组件失败");
    if (m_pGameView == nullptr || !m_pGameView->Create(this))
        Fail("创建游戏对话框失败");
    if (m_pFacePanel != nullptr) {
        m_pFacePanel->SetFrameDlg(this);
        m_pFacePanel->Create(this);
    }
    LoadComponents();
    for (auto [id, target] : {std::pair{&IID_IClientKernelEx, reinterpret_cast<void**>(&m_pKernelEx)},
                              std::pair{&IID_IClientKernelUserList, reinterpret_cast<void**>(&m_pKernelUserList)}}) {
        if (Kernel()->QueryInterface(*id, target) < 0)
            *target = nullptr;
    }
    SetUpMessageProxy();
    if (!Kernel()->InitKernel(CGameFrameApp::GetApp()->GetCommandLine().c_str(), m_pKernelSink))
        Fail("游戏启动失败(初始化底层错误)");
    if (!Kernel()->SetMessageProxy(MessageProxy()))
        Fail("游戏启动失败(消息模块错误)");
    m_pGameView->SetKernel(Kernel());
    if (m_pFacePanel != nullptr)
        m_pFacePanel->SetClientKernel(Kernel());
    if (!InitGameFrame())
        Fail("游戏启动失败(初始化框架错误)");
    StartFrameTick();
    m_bLayoutReady = true;
    FollowSize(size());
    Kernel()->StartKernel();
    // Made after the kernel started: table records may reach it before, and are kept.
    if (m_MatchRemainTableDlg.Create(this, g_GlobalOption.GetGameFolder()))
        CenterWindowOver(m_MatchRemainTableDlg, this);
    m_MatchRemainTableDlg.hide();
    return true;
}

// A top-level window without the window manager's frame: the frame draws its own and
// its caption buttons move, minimise and maximise it; the hints keep minimising from the
// task bar.
void CGameFrameDlg::ShowMinimizeAndMaximizeBoxes()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
}

void CGameFrameDlg::LoadComponents()
{
    const std::string& platformFolder = g_GlobalOption.GetPlatformFolder();
    const std::string& kernelFolder =
        g_GlobalOption.GetLocalGameBase() != 0 ? g_GlobalOption.GetGameFolder() : platformFolder;
    m_MessageProxyHelper.SetModuleDllName(platformFolder + SHARED_MODULE_DLL_NAME);
    m_KernelHelper.SetModuleDllName(kernelFolder + KERNEL_MODULE_DLL_NAME);
    const bool proxyLoaded = m_MessageProxyHelper.CreateInstance();
    const bool kernelLoaded = m_KernelHelper.CreateInstance();
    g_GlobalOption.SetFacePath(platformFolder + "Face");
    if (!proxyLoaded)
        Fail("信息组件创建失败", m_MessageProxyHelper.GetErrorText());
    if (!kernelLoaded)
        Fail("游戏框架内核模块加载失败", m_KernelHelper.GetErrorText());
}

void CGameFrameDlg::SetUpMessageProxy()
{
    IMessageProxy* proxy = MessageProxy();
    if (m_pFacePanel != nullptr)
        proxy->SetChatView(m_pFacePanel->GetChatView());
    proxy->SetOption(1);
    proxy->SetChatColors({g_GlobalOption.GetChatBackColor(), g_GlobalOption.GetNameColor(),
                          g_GlobalOption.GetSysHeadColor(), g_GlobalOption.GetSysInfoColor(),
                          g_GlobalOption.GetSpeakerHeadColor(), g_GlobalOption.GetSpeakerInfoColor()});
    proxy->SetEmotionFolder((g_GlobalOption.GetPlatformFolder() + "Res/Emotion").c_str());
    if (IGameRankManager* rank = g_GlobalOption.GetGameRankManager())
        rank->SetGameFolder(g_GlobalOption.GetGameFolder().c_str());
}

void CGameFrameDlg::CloseGameFrame(std::uint8_t)
{
    m_bCloseFlag = 1;
    if (m_bWindowAlive)
        PostMessage(platform::WM_CLOSE);
}

void CGameFrameDlg::DestroyFrame()
{
    DestroyWindow();
}

void CGameFrameDlg::ReleaseFurtherInterfaces()
{
    if (m_pKernelEx != nullptr)
        m_pKernelEx->Release();
    if (m_pKernelUserList != nullptr)
        m_pKernelUserList->Release();
    m_pKernelEx = nullptr;
    m_pKernelUserList = nullptr;
}

// The sink, the frame's sound and the frame timer go whether or not a kernel was loaded, so that a start-up
// that failed before the kernel leaves nothing behind.
void CGameFrameDlg::ReleaseKernel()
{
    // The tick draws the seats' users: it stops before the kernel takes them away.
    KillTimer(FrameTimerId);
    m_nFrameTickPeriodMs = 0;
    // The chat goes with the frame: a failure here goes to the log only.
    if (std::string failure; !g_GlobalOption.SaveUserConfig(failure) && !failure.empty())
        if (CGameFrameApp* app = CGameFrameApp::GetApp())
            app->LogText(failure);
    ReleaseFurtherInterfaces();
    if (Kernel() != nullptr) {
        Kernel()->SetMessageProxy(nullptr);
        Kernel()->CloseKernel();
        if (m_pGameView != nullptr)
            m_pGameView->SetKernel(nullptr);
        if (m_pFacePanel != nullptr) {
            m_pFacePanel->SetClientKernel(nullptr);
            m_pFacePanel->GetUserList()->DeleteAllRows();
        }
        m_KernelHelper.CloseInstance();
    }
    if (m_pKernelSink != nullptr) {
        m_pKernelSink->Release();
        m_pKernelSink = nullptr;
    }
    m_GameSnd.Release();
    m_GameSounds.clear();
}

void CGameFrameDlg::SetFacePanel(CGameFrameControl*) {}

void CGameFrameDlg::OnOK() {}

int CGameFrameDlg::AskQuestion(const char* text)
{
    CGameFrameApp* app = CGameFrameApp::GetApp();
    return app != nullptr ? app->DoMessageBox(text, QuestionStyle, 0) : IDNO;
}

// The close request: questions about a running match or game first, then a safe quit when
// the kernel offers one, else the window goes.
void CGameFrameDlg::OnCancel()
{
    if (m_bCloseFlag != 0) {
        DestroyFrame();
        return;
    }
    IClientUserItem* me = LocalUser();
    if (GetServerType() == SERVER_TYPE_MATCH && me != nullptr) {
        void* status = nullptr;
        if (me->QueryInterface(IID_IMatchUserStatus, &status) >= 0 && status != nullptr) {
            const std::uint32_t flags = static_cast<IMatchUserStatus*>(status)->GetMatchStatusFlags();
            if (flags != 0 && (flags & MATCH_USER_OUT) == 0) {
                if (AskQuestion(MatchQuitQuestion) == IDYES)
                    DestroyFrame();
                return;
            }
        }
    }
    if (Kernel() != nullptr && Kernel()->IsQuitFree() == 0 && me != nullptr) {
        RestoreIfMinimized();
        const char* question = GetServerType() == SERVER_TYPE_GOLD_EGGS ? GoldEggQuitQuestion : PointsQuitQuestion;
        if (AskQuestion(question) != IDYES)
            return;
    }
    if (Kernel() == nullptr)
        return;
    me = LocalUser();
    if (me != nullptr && me->IsLookonMode() == 0 && (me->GetUserStatus() & UserStatusMask) == UserStatusSafeQuitFirst
        && Kernel()->RequestSafeQuit())
        return;
    DestroyFrame();
}

bool CGameFrameDlg::DestroyWindow()
{
    if (!m_bWindowAlive)
        return false;
    CGameFrameApp* app = CGameFrameApp::GetApp();
    if (app != nullptr)
        app->SetQuitting();
    ReleaseKernel();
    if (app != nullptr)
        app->PostQuitMessage(m_nExitCode);
    m_bWindowAlive = false;
    hide();
    return true;
}

void CGameFrameDlg::ResetFrameAndView()
{
    if (m_pGameView != nullptr) {
        m_pGameView->ClearUserItems();
        m_pGameView->ResetGameView();
    }
    ResetGameFrame();
    if (m_pFacePanel != nullptr)
        m_pFacePanel->ResetUserList();
}

void CGameFrameDlg::reject() {}

void CGameFrameDlg::accept() {}

void CGameFrameDlg::FailOnFramePicture() const
{
    Fail("加载框架图片资源失败", ("Unable to load image: " + m_strFailedPicture).c_str());
}
