#include "app/CGameFrameDlg.h"

#include "app/CArchive.h"
#include "app/CClientKernelSink.h"
#include "app/CGameFrameApp.h"
#include "app/CGameFrameView.h"
#include "app/CGlobalOption.h"
#include "app/MessageBoxStyles.h"
#include "app/CenterWindow.h"
#include "app/StartupFailure.h"
#include "app/UrlTemplate.h"
#include "cl/CL_GUIManager.h"
#include "interfaces/IMatchUserStatus.h"
#include "interfaces/IMessageProxyEx.h"
#include "panels/BassSndManager.h"
#include "platform/OpenUrlInBrowser.h"
#include "panels/CGameFrameControl.h"
#include "panels/CUserListView.h"
#include "platform/Utf8Text.h"
#include "platform/WindowMessageCodes.h"
#include "script/CScriptAddinManager.h"
#include "skin/CSkinButton.h"
#include "skin/CSkinWndObject.h"
#include "skin/CUtilitFun.h"
#include "skin/SkinColor.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {

constexpr int InitialWidth = 1024;
constexpr int InitialHeight = 768;
constexpr int DefaultWebPageWidth = 600;
constexpr int DefaultWebPageHeight = 500;
constexpr std::uint8_t UserStatusMask = 0x0F;
constexpr std::uint8_t UserStatusSafeQuitFirst = 3;
constexpr std::uint32_t MatchStatusOut = 0x04;
constexpr std::uint32_t QuestionStyle = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;

constexpr std::uint16_t FrameMatchRecord = 801;
constexpr std::uint16_t FrameMatchTeams = 810;
constexpr std::uint16_t FrameMatchTeamRemoved = 811;
constexpr std::uint16_t FrameMatchTables = 902;
constexpr std::uint16_t FrameStrings = 2003;
constexpr std::uint16_t FrameWord = 2004;

constexpr const char* MatchQuitQuestion = "你正在比赛中，强行退出可能会导致退赛，确实要强退吗？";
constexpr const char* GoldEggQuitQuestion = "你正在游戏中，强行退出将被扣金蛋，确实要强退吗？";
constexpr const char* PointsQuitQuestion = "你正在游戏中，强行退出将被扣分，确实要强退吗？";
constexpr const char* SafeQuitRefused = "游戏已经开始,安全退出失败";

std::string_view NullAsEmpty(const char* text)
{
    return text != nullptr ? std::string_view(text) : std::string_view();
}

constexpr std::uint16_t LastSeatChair = 3;
constexpr std::uint16_t SystemLineToChat = 0x0001;
constexpr std::uint16_t SystemLineToBox = 0x0002;
constexpr std::uint16_t SystemLineNotActivity = 0x0100;
constexpr std::uint16_t SystemLineActivity = 0x0800;
constexpr std::size_t ChatNickNameBytes = sizeof(ChatUserRecord::szNickName) - 1;
constexpr std::uint32_t NetSpeedNormalMs = 1000;
constexpr std::uint32_t NetSpeedFairMs = 2000;
constexpr int ButtonRightMargin = 14;
constexpr int ToolButtonRightMargin = 110;

// A chat line's sender or receiver: the nickname cut on a whole character.
ChatUserRecord ChatRecordOf(IClientUserItem& user)
{
    ChatUserRecord record{};
    record.dwUserID = user.GetUserID();
    const std::string_view name = platform::Utf8Text::Cut(user.GetNickName(), ChatNickNameBytes);
    name.copy(record.szNickName, name.size());
    record.lMemberOrder = user.GetMemberOrder();
    return record;
}

const char* NetSpeedRating(std::uint32_t milliseconds)
{
    return milliseconds < NetSpeedNormalMs ? "网速正常" : milliseconds < NetSpeedFairMs ? "网速一般" : "网速较慢";
}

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

// The reserved and the rule button have no picture and stay hidden; the restore button
// shows only while the window is maximised.
void CGameFrameDlg::CreateCaptionButtons()
{
    for (int index = 0; index < CaptionButtonCount; ++index) {
        const int id = IdMaximize + index;
        auto* button = new CSkinButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        button->setVisible(id != IdRestore && id != IdReserved && id != IdRule);
        connect(button, &CSkinButton::clicked, this, [this, id] { OnCaptionCommand(id); });
        m_CaptionButtons[index] = button;
    }
}

CSkinButton* CGameFrameDlg::GetCaptionButton(int id) const
{
    return id >= IdMaximize && id < IdMaximize + CaptionButtonCount ? m_CaptionButtons[id - IdMaximize] : nullptr;
}

void CGameFrameDlg::ShowCaptionButton(int id, bool show)
{
    if (CSkinButton* button = GetCaptionButton(id))
        button->setVisible(show);
}

void CGameFrameDlg::OnCaptionCommand(int id)
{
    switch (id) {
    case IdMaximize:
        OnMaximizeCommand();
        break;
    case IdMinimize:
        OnMinimizeCommand();
        break;
    case IdClose:
        OnCloseCommand();
        break;
    case IdRestore:
        OnRestoreCommand();
        break;
    case IdReserved:
        OnReservedCommand();
        break;
    case IdRule:
        OnRuleCommand();
        break;
    case IdOption:
        OnOptionCommand();
        break;
    default:
        OnHelpCommand();
        break;
    }
}

// The table view belongs to the game's dialog and is gone by now: only the dialog's own
// references are dropped here; the kernel loader releases the kernel with its members.
CGameFrameDlg::~CGameFrameDlg()
{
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
        Fail("加载框架图片资源失败");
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

void CGameFrameDlg::OnLookonAllow(std::uint8_t, std::int32_t, std::uint16_t) {}

// The room's own add-in loads with the first room record of the process.
bool CGameFrameDlg::OnServerAttribute(const ServerAttribute& room)
{
    m_ServerAttribute = room;
    static bool roomAddinLoaded = false;
    if (!roomAddinLoaded) {
        roomAddinLoaded = true;
        CScriptAddinManager::GetInstance().LoadScriptAddin("Room" + std::to_string(room.wServerID));
    }
    return true;
}

bool CGameFrameDlg::OnRoundInfo(std::uint8_t, std::uint16_t, std::uint16_t, std::uint16_t)
{
    return true;
}

bool CGameFrameDlg::OnUserChat(IClientUserItem* sender, IClientUserItem* receiver, const char* text,
                               std::uint32_t color, std::int32_t)
{
    if (sender == nullptr || MessageProxy() == nullptr)
        return true;
    const ChatUserRecord from = ChatRecordOf(*sender);
    if (receiver != nullptr)
        MessageProxy()->InsertUserWhisper(from, ChatRecordOf(*receiver), text != nullptr ? text : "", color);
    else
        MessageProxy()->InsertUserChat(from, text != nullptr ? text : "", color);
    return true;
}

bool CGameFrameDlg::SitsAtMyTable(IClientUserItem& user) const
{
    IClientUserItem* me = LocalUser();
    return me != nullptr && me->GetTableID() != INVALID_TABLE && user.GetTableID() == me->GetTableID();
}

// The side panel lists the users of the own table (of the whole match in a match room);
// players of the own table also take their seats in the view. A chair beyond the table's
// seats gets the list only.
void CGameFrameDlg::OnEventUserEnter(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon)
{
    if (user == nullptr)
        return;
    IClientUserItem* me = LocalUser();
    const bool isMe = me != nullptr && user->GetUserID() == me->GetUserID();
    if (isMe)
        g_GlobalOption.SetUserId(user->GetUserID());
    const bool atMyTable = SitsAtMyTable(*user);
    if (m_pFacePanel != nullptr && (atMyTable || GetServerType() == SERVER_TYPE_MATCH))
        m_pFacePanel->InsertUserItem(user, isMe);
    if (atMyTable && lookon == 0 && chair <= LastSeatChair && m_pGameView != nullptr)
        m_pGameView->SetUserItem(SwitchViewChairID(chair), user);
}

// The list row goes whatever the chair; the seat only for a player of the own table.
void CGameFrameDlg::OnEventUserLeave(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon)
{
    if (user == nullptr)
        return;
    if (m_pFacePanel != nullptr)
        m_pFacePanel->DeleteUserItem(user);
    if (SitsAtMyTable(*user) && lookon == 0 && chair <= LastSeatChair && m_pGameView != nullptr)
        m_pGameView->SetUserItem(SwitchViewChairID(chair), nullptr);
}

void CGameFrameDlg::OnEventUserScore(IClientUserItem* user, std::uint16_t, std::uint8_t)
{
    RefreshUser(user);
}

void CGameFrameDlg::OnEventUserStatus(IClientUserItem* user, std::uint16_t, std::uint8_t)
{
    RefreshUser(user);
}

void CGameFrameDlg::OnEventUserNetState(IClientUserItem* user, std::uint16_t, std::uint8_t, std::uint8_t)
{
    RefreshUser(user);
}

void CGameFrameDlg::OnUserUpdate(IClientUserItem* user, std::int32_t)
{
    RefreshUser(user);
}

void CGameFrameDlg::OnEventUserRefresh(IClientUserItem* user)
{
    RefreshUser(user);
}

void CGameFrameDlg::RefreshUser(IClientUserItem* user)
{
    if (m_pFacePanel != nullptr)
        m_pFacePanel->UpdateUserItem(user);
    if (m_pGameView != nullptr)
        m_pGameView->RefreshUser(user);
}

bool CGameFrameDlg::OnSystemMessage(std::uint16_t flags, const char* text, std::uint16_t)
{
    const char* line = text != nullptr ? text : "";
    if ((flags & SystemLineToChat) != 0) {
        if ((flags & SystemLineActivity) != 0 && (flags & SystemLineNotActivity) == 0)
            InsertActivityMessage(line);
        else
            InsertSystemString(line);
    }
    if ((flags & SystemLineToBox) != 0) {
        if (CGameFrameApp* app = CGameFrameApp::GetApp())
            app->DoMessageBox(line, MB_OK, 0);
    }
    return true;
}

void CGameFrameDlg::OnAutoLeaveTable(std::uint8_t) {}

void CGameFrameDlg::OnTableDismissed(std::uint8_t) {}

// The local user kicked out closes the window the orderly way (the options are saved);
// another user's kick is a system line.
void CGameFrameDlg::OnKickedOut(std::uint32_t userId, const char* kickerName, std::uint8_t byAdministrator)
{
    IClientUserItem* me = LocalUser();
    if (me == nullptr)
        return;
    const std::string kicker = byAdministrator != 0 ? "GM" : (kickerName != nullptr ? kickerName : "");
    if (userId == me->GetUserID()) {
        if (CGameFrameApp* app = CGameFrameApp::GetApp())
            app->DoMessageBox("你被" + kicker + "踢出了游戏", MB_OK, 0);
        if (Kernel() != nullptr)
            Kernel()->CloseKernel();
        CloseGameFrame(1);
        return;
    }
    if (IClientUserItem* user = Kernel()->SearchUserItem(userId))
        InsertSystemString(("用户" + std::string(user->GetNickName()) + "被" + kicker + "踢出了游戏").c_str());
}

void CGameFrameDlg::OnPropInfo(std::uint32_t, const char*, std::uint8_t, std::uint16_t, std::uint8_t, std::uint32_t,
                               std::uint8_t, const char*)
{
}

void CGameFrameDlg::OnUserPropChange(std::uint32_t, std::int32_t, std::uint32_t, std::uint32_t) {}

void CGameFrameDlg::OnBuyPropSuccess(std::uint32_t) {}

void CGameFrameDlg::OnBuyPropFailed(std::uint8_t) {}

void CGameFrameDlg::OnRoundPlayed(std::int32_t) {}

void CGameFrameDlg::OnStandupRequest(std::uint16_t, const char*) {}

void CGameFrameDlg::OnStandupAnswer(std::uint8_t, std::uint16_t) {}

void CGameFrameDlg::OnNetSpeedReply(std::uint32_t userId, std::uint32_t milliseconds)
{
    IClientUserItem* user = Kernel() != nullptr ? Kernel()->SearchUserItem(userId) : nullptr;
    if (user == nullptr)
        return;
    IClientUserItem* me = LocalUser();
    const std::uint32_t infoColor = g_GlobalOption.GetGameInfoColor();
    if (me != nullptr && me->GetUserID() == userId) {
        InsertColorText("您的", infoColor, 0);
    } else {
        InsertColorText("[", infoColor, 0);
        InsertUserName(user->GetNickName());
        InsertColorText("]", infoColor, 0);
    }
    InsertGameInfoString((std::string(NetSpeedRating(milliseconds)) + ",响应时间为:" + std::to_string(milliseconds)).c_str());
}

void CGameFrameDlg::OnSafeQuitResult(std::uint8_t granted)
{
    if (granted == 0) {
        if (CGameFrameApp* app = CGameFrameApp::GetApp())
            app->DoMessageBox(SafeQuitRefused, MB_OK, 0);
        return;
    }
    m_bCloseFlag = 1;
    PostMessage(platform::WM_CLOSE);
}

void CGameFrameDlg::OnServerValue(std::int32_t, std::int32_t) {}

void CGameFrameDlg::OnGiftEffect(std::uint16_t, const void*) {}

void CGameFrameDlg::OnRewardGained(std::int32_t, std::int32_t) {}

void CGameFrameDlg::OnReservedEvent37(std::int32_t, std::int32_t) {}

void CGameFrameDlg::OnReservedEvent38(std::int32_t, std::int32_t) {}

void CGameFrameDlg::OnReservedEvent39(std::int32_t, std::int32_t) {}

void CGameFrameDlg::OnMatchInfo(const std::uint8_t*, std::uint32_t, std::uint8_t, std::uint16_t) {}

void CGameFrameDlg::OnMatchStatus(const std::uint8_t*, std::uint32_t) {}

void CGameFrameDlg::OnMatchResult(std::int32_t) {}

void CGameFrameDlg::OnMatchScore(std::int32_t) {}

void CGameFrameDlg::OnMatchOver() {}

void CGameFrameDlg::OnMatchRankInfo(const std::uint8_t*, std::uint32_t) {}

bool CGameFrameDlg::AllowUserCommand(IClientUserItem* user)
{
    IClientUserItem* me = LocalUser();
    return !(GetServerType() == SERVER_TYPE_MATCH && user != nullptr && me != nullptr
             && user->GetUserID() == me->GetUserID());
}

void CGameFrameDlg::OnMatchSignUpResult(std::int32_t) {}

void CGameFrameDlg::OnMatchEliminateScore(std::int32_t) {}

void CGameFrameDlg::OnUserPropertiesChanged(IClientUserItem*, const std::vector<std::uint32_t>*) {}

void CGameFrameDlg::OnMatchReady() {}

void CGameFrameDlg::OnReservedMatchEvent(std::uint8_t) {}

void CGameFrameDlg::ShowTablePrompt(const char*, std::int32_t) {}

void CGameFrameDlg::OnMatchTableReset() {}

void CGameFrameDlg::OnMatchSignupCount() {}

void CGameFrameDlg::RefreshMatchPanel() {}

void CGameFrameDlg::OnMatchReward(const char*, std::int32_t) {}

void CGameFrameDlg::OnMatchWaitContinue() {}

void CGameFrameDlg::OnMatchRecord(const void*, std::uint16_t) {}

void CGameFrameDlg::OnMatchTeams(const void*, std::uint16_t) {}

void CGameFrameDlg::OnMatchTeamRemoved(const void*, std::uint16_t) {}

void CGameFrameDlg::OnMatchTables(const void*, std::uint16_t) {}

void CGameFrameDlg::OnWebMessage(const char* urlTemplate, std::int32_t mode)
{
    if (urlTemplate == nullptr || *urlTemplate == '\0')
        return;
    const std::string address = ExpandUrlTemplate(urlTemplate);
    switch (mode) {
    case WebMessageNamedDialog:
        ShowWebDialog(WebMessageDialogName, address.c_str(), nullptr, nullptr);
        break;
    case WebMessageModalDialog:
        if (std::unique_ptr<IWebDialog> dialog = CreateWebDialog(nullptr, nullptr)) {
            dialog->Navigate(address);
            dialog->DoModal();
        }
        break;
    case WebMessageBrowser:
        platform::OpenUrlInBrowser(address);
        break;
    default:
        break;
    }
}

void CGameFrameDlg::ShowWebDialog(const char* name, const char* urlTemplate, const char* title, const QRect* rect)
{
    if (urlTemplate == nullptr)
        return;
    const std::string address = ExpandUrlTemplate(urlTemplate);
    auto found = m_WebDialogs.find(name != nullptr ? name : "");
    if (found == m_WebDialogs.end()) {
        std::unique_ptr<IWebDialog> created = CreateWebDialog(this, &m_port);
        if (created == nullptr)
            return;
        found = m_WebDialogs.emplace(name != nullptr ? name : "", std::move(created)).first;
    }
    IWebDialog& dialog = *found->second;
    if (dialog.IsCreated()) {
        dialog.Navigate(address);
    } else {
        dialog.SetPageInfo(address, title != nullptr ? title : GetGameName(),
                           rect != nullptr ? *rect : QRect(0, 0, DefaultWebPageWidth, DefaultWebPageHeight));
        dialog.Create();
    }
    CenterWindowOver(dialog.Window(), m_pGameView != nullptr ? m_pGameView->GetHwnd() : this);
    dialog.Window().show();
}

// A body that ends early is dropped whole: the texts of the last whole message stay.
bool CGameFrameDlg::OnFrameStrings(const void* data, std::uint16_t size)
{
    CSafeMemFile file(data, data != nullptr ? size : 0);
    CArchive archive(file, CArchive::load);
    std::array<std::string, 2> texts;
    try {
        for (std::string& text : texts)
            ArchiveReadStdString(archive, text);
    } catch (const CArchiveException&) {
        return false;
    }
    m_FrameStrings = std::move(texts);
    return true;
}

// The word carries nothing the client uses; a body too short for it is refused.
bool CGameFrameDlg::OnFrameWord(const void* data, std::uint16_t size)
{
    CSafeMemFile file(data, data != nullptr ? size : 0);
    CArchive archive(file, CArchive::load);
    std::uint16_t word = 0;
    try {
        archive >> word;
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

bool CGameFrameDlg::LoadFrameSkin()
{
    const std::string folder = g_GlobalOption.GetPlatformFolder() + "Res/CardFrame/";
    return LoadBorderPictures(folder, false) && LoadCaptionPictures(folder);
}

bool CGameFrameDlg::LoadBorderPictures(const std::string& folder, bool magentaKey)
{
    for (std::size_t index = 0; index < m_BorderPictures.size(); ++index) {
        CSkinPicture& picture = m_BorderPictures[index];
        if (!picture.Load(folder + BorderPictureFiles[index]))
            return false;
        if (magentaKey)
            picture.SetTransparentColor(SkinKeyColorRef);
    }
    m_FrameBands = {m_BorderPictures[1].Height(), m_BorderPictures[6].Height(), m_BorderPictures[3].Width(),
                    m_BorderPictures[4].Width()};
    return true;
}

bool CGameFrameDlg::LoadCaptionPictures(const std::string& folder)
{
    for (const auto& [id, file] : CaptionPictureFiles) {
        if (!CUtilitFun::LoadButtonImage(*GetCaptionButton(id), folder + file, CSkinButton::LayoutFiveCells))
            return false;
    }
    return true;
}

// The table view and the side panel paint themselves: the frame leaves their areas alone.
void CGameFrameDlg::ExcludeFrameClip(QPainter& painter)
{
    const int w = width();
    const int h = height();
    QRegion clip(rect());
    clip -= QRect(QPoint(m_FrameBands.left, m_FrameBands.top), QPoint(m_nSidePanelColumn, h - m_FrameBands.bottom));
    clip -= QRect(QPoint(m_nSidePanelColumn, m_FrameBands.top),
                  QPoint(w - m_FrameBands.right, h - m_FrameBands.bottom));
    painter.setClipRegion(clip);
}

bool CGameFrameDlg::DrawBorder(QPainter& painter, int w, int h) const
{
    if (!std::all_of(m_BorderPictures.begin(), m_BorderPictures.end(),
                     [](const CSkinPicture& picture) { return picture.IsLoaded(); }))
        return false;
    const auto& [topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight] = m_BorderPictures;
    topLeft.Draw(painter, QPoint(0, 0));
    for (int x = topLeft.Width(); x < w; x += top.Width())
        top.Draw(painter, QPoint(x, 0));
    topRight.Draw(painter, QPoint(w - topRight.Width(), 0));
    for (int y = m_FrameBands.top; y < h; y += left.Height())
        left.Draw(painter, QPoint(0, y));
    for (int y = m_FrameBands.top; y < h; y += right.Height())
        right.Draw(painter, QPoint(w - right.Width(), y));
    bottomLeft.Draw(painter, QPoint(0, h - bottomLeft.Height()));
    for (int x = left.Width(); x < w; x += bottom.Width())
        bottom.Draw(painter, QPoint(x, h - bottom.Height()));
    bottomRight.Draw(painter, QPoint(w - bottomRight.Width(), h - bottomRight.Height()));
    return true;
}

void CGameFrameDlg::DrawTitle(QPainter& painter, const QString& text, int x, int y) const
{
    painter.setFont(m_TitleFont);
    painter.setPen(ColorFromColorRef(g_GlobalOption.GetTitleColor()));
    painter.drawText(QRect(x, y, std::max(0, width() - x), painter.fontMetrics().height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void CGameFrameDlg::DrawTitleText(QPainter& painter, int width, int height)
{
    if (DrawBorder(painter, width, height))
        DrawTitle(painter, windowTitle(), 5, 8);
}

CGameFrameDlg::FramePanes CGameFrameDlg::PanesOf(QSize size, const FrameBands& bands, int column)
{
    const int viewHeight = std::max(1, size.height() - bands.top - bands.bottom);
    const int viewRight = std::min(column, size.width() - bands.right);
    const int viewWidth = std::max(1, viewRight - bands.left);
    const int panelWidth = std::max(0, size.width() - column - bands.right);
    return {QRect(bands.left, bands.top, viewWidth, viewHeight), QRect(column, bands.top, panelWidth, viewHeight)};
}

void CGameFrameDlg::LayoutControls()
{
    if (!m_bLayoutReady)
        return;
    const int cx = width();
    const FramePanes panes = PanesOf(size(), m_FrameBands, m_nSidePanelColumn);
    setUpdatesEnabled(false);
    if (m_pGameView != nullptr)
        m_pGameView->Resize(panes.view);
    if (m_pFacePanel != nullptr)
        m_pFacePanel->setGeometry(panes.panel);
    const int y = m_FrameBands.top / 10;
    const auto place = [y](CSkinButton* button, int x) { button->move(x, y); };
    CSkinButton* close = GetCaptionButton(IdClose);
    place(close, cx - close->width() - ButtonRightMargin);
    CSkinButton* minimize = GetCaptionButton(IdMinimize);
    if (m_bMaximizeDisabled) {
        place(minimize, cx - 2 * minimize->width() - ButtonRightMargin);
    } else {
        for (int id : {IdMaximize, IdRestore})
            place(GetCaptionButton(id), cx - 2 * GetCaptionButton(id)->width() - ButtonRightMargin);
        place(minimize, cx - 3 * minimize->width() - ButtonRightMargin);
    }
    CSkinButton* option = GetCaptionButton(IdOption);
    place(option, cx - option->width() - ToolButtonRightMargin);
    GetCaptionButton(IdHelp)->setGeometry(cx - 2 * option->width() - ToolButtonRightMargin, y, option->width(),
                                          option->height());
    setUpdatesEnabled(true);
}

void CGameFrameDlg::SetMaximizeDisabled(bool disabled)
{
    m_bMaximizeDisabled = disabled;
    LayoutControls();
}

bool CGameFrameDlg::OnFrameMessage(std::uint16_t subCmd, const void* data, std::uint16_t size)
{
    switch (subCmd) {
    case FrameMatchRecord:
        OnMatchRecord(data, size);
        return true;
    case FrameMatchTeams:
        OnMatchTeams(data, size);
        return true;
    case FrameMatchTeamRemoved:
        OnMatchTeamRemoved(data, size);
        return true;
    case FrameMatchTables:
        OnMatchTables(data, size);
        return true;
    case FrameStrings:
        return OnFrameStrings(data, size);
    case FrameWord:
        return OnFrameWord(data, size);
    default:
        return false;
    }
}

bool CGameFrameDlg::HurryUser(std::uint32_t)
{
    return true;
}

void CGameFrameDlg::KickUser(std::uint32_t userId)
{
    if (Kernel() != nullptr)
        Kernel()->KickUser(userId);
}

bool CGameFrameDlg::OnRequestLookon()
{
    return true;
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
    g_GlobalOption.SaveUserConfig();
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
    KillTimer(FrameTimerId);
    m_nFrameTickPeriodMs = 0;
}

void CGameFrameDlg::ActivateFrame()
{
    raise();
    activateWindow();
}

std::uint16_t CGameFrameDlg::SwitchViewChairID(std::uint16_t chair)
{
    if (chair == INVALID_CHAIR || Kernel() == nullptr || Kernel()->GetMeUserItem() == nullptr)
        return INVALID_CHAIR;
    const std::uint16_t chairCount = m_ServerAttribute.wChairCount;
    if (chairCount == 0)
        return INVALID_CHAIR;
    const auto seat = static_cast<std::uint16_t>(chair + chairCount + m_wViewChairOffset - Kernel()->GetMeChairID());
    return static_cast<std::uint16_t>(seat % chairCount);
}

void CGameFrameDlg::SetFacePanel(CGameFrameControl*) {}

void CGameFrameDlg::DrawFrameArea(QPainter& painter, int width, int height)
{
    DrawTitleText(painter, width, height);
}

// Texts are percent-encoded where they land, so that no value can add to or cut the
// address around it; the sub-site's domain is the address's own host and stays as it is.
std::string CGameFrameDlg::ExpandUrlTemplate(const std::string& urlTemplate)
{
    std::string url = urlTemplate;
    const auto replace = [&url](std::initializer_list<std::string_view> placeholders, std::string_view value) {
        for (std::string_view placeholder : placeholders)
            UrlTemplate::ReplaceEvery(url, placeholder, value);
    };
    const auto replaceText = [&url](std::initializer_list<std::string_view> placeholders, std::string_view value) {
        for (std::string_view placeholder : placeholders)
            UrlTemplate::ReplaceEveryEncoded(url, placeholder, value);
    };
    replace({"<%GAME_ID%>", "$GameId$"}, std::to_string(GetGameId()));
    replaceText({"<%GAME_NAME%>", "$GameKey$"}, GetGameKey());
    replaceText({"<%GAME_CNNAME%>", "$GameName$"}, GetGameName());
    replace({"<%SUBSITE_ID%>", "$SubsiteId$"}, std::to_string(g_GlobalOption.GetSubsiteId()));
    replaceText({"<%SUBSITE_NAME_CN%>", "$SubsiteKey$"}, g_GlobalOption.GetSubsiteName());
    replaceText({"<%SUBSITE_NAME_EN%>", "$SubsiteName$"}, g_GlobalOption.GetSubsiteInternalName());
    replace({"<%SUBSITE_URL%>", "$SubsiteUrl$"}, g_GlobalOption.GetSubsiteDomain());
    replace({"$UserAuditionCityId$"}, std::to_string(g_GlobalOption.GetAuditionCityId()));
    if (IClientUserItem* user = LocalUser()) {
        replace({"$UserId$"}, std::to_string(user->GetUserID()));
        replaceText({"$UserName$"}, NullAsEmpty(user->GetAccounts()));
        replaceText({"$Nickname$"}, NullAsEmpty(user->GetNickName()));
    }
    return url;
}

void CGameFrameDlg::OnOptionCommand()
{
    OnGameOptionSet();
}

void CGameFrameDlg::OnRuleCommand()
{
    platform::OpenUrlInBrowser(ExpandUrlTemplate(g_GlobalOption.GetRuleUrl()));
}

void CGameFrameDlg::OnHelpCommand()
{
    platform::OpenUrlInBrowser(ExpandUrlTemplate(g_GlobalOption.GetHelpUrl()));
}

void CGameFrameDlg::OnReservedCommand() {}

// Maximised by the frame's own geometry: the work area with its top-left, so a panel at
// the top or left of the screen stays free.
void CGameFrameDlg::OnMaximizeCommand()
{
    m_WindowTracker.Maximize();
    ShowMaximizeState();
}

void CGameFrameDlg::OnMinimizeCommand()
{
    showMinimized();
}

void CGameFrameDlg::OnCloseCommand()
{
    PostMessage(platform::WM_CLOSE);
}

void CGameFrameDlg::OnRestoreCommand()
{
    m_WindowTracker.Restore();
    ShowMaximizeState();
}

void CGameFrameDlg::ShowMaximizeState()
{
    const bool maximized = m_WindowTracker.IsMaximized();
    ShowCaptionButton(IdMaximize, !maximized);
    ShowCaptionButton(IdRestore, maximized);
}

void CGameFrameDlg::RestoreIfMinimized()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

void CGameFrameDlg::OnReservedOperation(std::int32_t) {}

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
            if (flags != 0 && (flags & MatchStatusOut) == 0) {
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
        app->PostQuitMessage(0);
    m_bWindowAlive = false;
    hide();
    return true;
}

std::intptr_t CGameFrameDlg::OnUserMessage(std::uint32_t, std::uintptr_t, std::intptr_t)
{
    return 0;
}

bool CGameFrameDlg::OnSocketMessage(const KernelCommandHeader& header, const void* data, std::uint16_t size)
{
    switch (header.wMainCmdID) {
    case MDM_GF_GAME:
        return OnGameMessage(header.wSubCmdID, data, size);
    case MDM_GF_FRAME:
        return OnFrameMessage(header.wSubCmdID, data, size);
    default:
        return false;
    }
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

std::string CGameFrameDlg::ChatLinkAt(std::int32_t position)
{
    const char* text = MessageProxy() != nullptr ? MessageProxy()->GetLinkText(position) : nullptr;
    return text != nullptr ? text : "";
}

void* CGameFrameDlg::QueryKernelInterface(const GUID& id, void** out)
{
    if (out == nullptr)
        return nullptr;
    *out = nullptr;
    if (Kernel() == nullptr || Kernel()->QueryInterface(id, out) < 0)
        *out = nullptr;
    return *out;
}

IClientUserItem* CGameFrameDlg::GetUserItemByChair(std::uint16_t chair)
{
    return Kernel() != nullptr ? Kernel()->GetUserItem(chair) : nullptr;
}

std::uint16_t CGameFrameDlg::GetMeChairID()
{
    return Kernel() != nullptr ? Kernel()->GetMeChairID() : INVALID_CHAIR;
}

std::uint8_t CGameFrameDlg::GetGameStatus()
{
    return Kernel() != nullptr ? Kernel()->GetGameStatus() : 0;
}

void CGameFrameDlg::SetGameStatus(std::uint8_t status)
{
    if (Kernel() != nullptr)
        Kernel()->SetGameStatus(status);
}

void CGameFrameDlg::AllowUserLookon(std::uint8_t allow)
{
    if (Kernel() != nullptr)
        Kernel()->AllowUserLookon(allow);
}

std::uint8_t CGameFrameDlg::IsAllowUserLookon()
{
    IClientUserItem* me = LocalUser();
    return me != nullptr ? me->GetAllowUserLookon() : 0;
}

std::uint8_t CGameFrameDlg::IsAllowLookon()
{
    IClientUserItem* me = LocalUser();
    return me != nullptr ? me->GetAllowLookon() : 0;
}

std::uint8_t CGameFrameDlg::IsLookonMode()
{
    IClientUserItem* me = LocalUser();
    return me != nullptr ? me->IsLookonMode() : 0;
}

IClientUserItem* CGameFrameDlg::LocalUser() const
{
    return Kernel() != nullptr ? Kernel()->GetMeUserItem() : nullptr;
}

std::uint16_t CGameFrameDlg::GetServerType()
{
    const ServerAttribute* room = Kernel() != nullptr ? Kernel()->GetServerAttribute() : nullptr;
    return room != nullptr ? room->wServerType : 0;
}

bool CGameFrameDlg::IsAutoTableRoom()
{
    const ServerAttribute* room = Kernel() != nullptr ? Kernel()->GetServerAttribute() : nullptr;
    return room != nullptr && (room->dwServerRule & SERVER_RULE_AUTO_TABLE) != 0;
}

bool CGameFrameDlg::IsAutoTableRoomEx()
{
    const ServerAttribute* room = Kernel() != nullptr ? Kernel()->GetServerAttribute() : nullptr;
    return room != nullptr && (room->dwServerRule & SERVER_RULE_AUTO_TABLE_EX) != 0;
}

bool CGameFrameDlg::SendUserReady(const void* data, std::uint16_t size)
{
    return Kernel() != nullptr && Kernel()->SendUserReady(data, size);
}

bool CGameFrameDlg::SendData(std::uint16_t subCmd, const void* data, std::uint16_t size)
{
    return Kernel() != nullptr && Kernel()->SendSocketData(MDM_GF_GAME, subCmd, data, size);
}

bool CGameFrameDlg::SendCommand(std::uint16_t subCmd)
{
    return Kernel() != nullptr && Kernel()->SendSocketCommand(MDM_GF_GAME, subCmd);
}

void CGameFrameDlg::PauseGameMessages()
{
    ++m_nPauseCount;
    if (Kernel() != nullptr && Kernel()->IsMessageDelivery() == 1)
        Kernel()->SetMessageDelivery(0);
}

void CGameFrameDlg::ResumeGameMessages(bool force)
{
    if (m_nPauseCount > 0)
        --m_nPauseCount;
    if (Kernel() == nullptr)
        return;
    if (force) {
        m_nPauseCount = 0;
        Kernel()->SetMessageDelivery(1);
    } else if (m_nPauseCount <= 0 && Kernel()->IsMessageDelivery() == 0) {
        Kernel()->SetMessageDelivery(1);
    }
}

bool CGameFrameDlg::SetViewChairOffset(std::uint16_t offset)
{
    m_wViewChairOffset = offset;
    return true;
}

void CGameFrameDlg::InsertSystemString(const char* text)
{
    if (MessageProxy() != nullptr)
        MessageProxy()->InsertSystemString(text);
}

void CGameFrameDlg::InsertGameInfoString(const char* text)
{
    if (MessageProxy() != nullptr)
        MessageProxy()->InsertColorText(text, g_GlobalOption.GetGameInfoColor(), 1);
}

void CGameFrameDlg::InsertUserName(const char* text)
{
    if (MessageProxy() != nullptr)
        MessageProxy()->InsertColorText(text, g_GlobalOption.GetNameColor(), 0);
}

void CGameFrameDlg::InsertColorText(const char* text, std::uint32_t color, std::uint8_t endLine)
{
    if (MessageProxy() != nullptr)
        MessageProxy()->InsertColorText(text, color, endLine);
}

void CGameFrameDlg::InsertTextEx(const char* text, std::uint32_t color, std::uint8_t endLine)
{
    if (MessageProxy() != nullptr)
        MessageProxy()->InsertTextEx(text, color, endLine);
}

void CGameFrameDlg::InsertActivityMessage(const char* text)
{
    if (MessageProxy() == nullptr)
        return;
    void* extra = nullptr;
    if (MessageProxy()->QueryInterface(IID_IMessageProxyEx, &extra) >= 0 && extra != nullptr) {
        auto* proxyEx = static_cast<IMessageProxyEx*>(extra);
        proxyEx->InsertActivityMessage(text, g_GlobalOption.GetActivityInfoColor());
        proxyEx->Release();
        return;
    }
    MessageProxy()->InsertSystemString(text);
}

void CGameFrameDlg::SetSoundOn(bool on)
{
    m_bSoundOn = on;
    GetBassSndManager().EnableSound(on);
}

void CGameFrameDlg::LoadGameSound(const std::string& file)
{
    m_GameSounds[file] = m_GameSnd.LoadSample(g_GlobalOption.GetGameFolder() + "Sound/" + file);
}

void CGameFrameDlg::PlayGameSound(const char* file)
{
    if (!m_bSoundOn || !isVisible() || !isActiveWindow() || file == nullptr)
        return;
    const auto found = m_GameSounds.find(file);
    if (found != m_GameSounds.end())
        m_GameSnd.PlaySample(found->second);
}

void CGameFrameDlg::PostMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    m_port.PostMessage(code, wParam, lParam);
}

std::intptr_t CGameFrameDlg::SendMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    return m_port.SendMessage(code, wParam, lParam);
}

void CGameFrameDlg::SetTimer(std::uint32_t timerId, int periodMs)
{
    m_port.SetTimer(timerId, periodMs);
}

bool CGameFrameDlg::KillTimer(std::uint32_t timerId)
{
    return m_port.KillTimer(timerId);
}

std::intptr_t CGameFrameDlg::OnWindowMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (!m_bWindowAlive)
        return 0;
    if (code == platform::WM_CLOSE) {
        OnCancel();
        return 0;
    }
    return code >= platform::WM_USER ? OnUserMessage(code, wParam, lParam) : 0;
}

void CGameFrameDlg::OnTimer(std::uint32_t timerId)
{
    if (timerId == FrameTimerId && m_pGameView != nullptr) {
        m_pGameView->OnFrameTick();
        ScheduleFrameTick();
    }
}

void CGameFrameDlg::StartFrameTick()
{
    SetFrameTickPeriod(FrameTimerPeriodMs);
    if (CL_GUIManager* gui = m_pGameView->GetGuiManager())
        gui->func_changed().set([this] { WakeFrameTick(); });
}

// A sleeping tick is started again at the moment the view has something due, as a clock's
// second counts from its own last second.
void CGameFrameDlg::ScheduleFrameTick()
{
    if (m_nFrameTickPeriodMs == 0)
        return;
    const unsigned int sleepMs = m_pGameView->TickSleepMs();
    if (sleepMs <= static_cast<unsigned int>(FrameTimerPeriodMs)) {
        if (m_nFrameTickPeriodMs != FrameTimerPeriodMs)
            SetFrameTickPeriod(FrameTimerPeriodMs);
        return;
    }
    SetFrameTickPeriod(static_cast<int>(std::min(sleepMs, static_cast<unsigned int>(std::numeric_limits<int>::max()))));
}

void CGameFrameDlg::WakeFrameTick()
{
    if (m_nFrameTickPeriodMs <= FrameTimerPeriodMs)
        return;
    m_pGameView->RestartTickClock();
    SetFrameTickPeriod(FrameTimerPeriodMs);
}

void CGameFrameDlg::SetFrameTickPeriod(int periodMs)
{
    m_nFrameTickPeriodMs = periodMs;
    SetTimer(FrameTimerId, periodMs);
}

std::uint32_t CGameFrameDlg::AddRef()
{
    return ++m_dwPropActionRef;
}

std::uint32_t CGameFrameDlg::Release()
{
    return --m_dwPropActionRef;
}

std::int32_t CGameFrameDlg::QueryInterface(const GUID& id, void** out)
{
    if (out == nullptr)
        return E_NOINTERFACE;
    const bool served = id == IID_IPropActionSink || id == IID_IUnknownEx;
    *out = served ? static_cast<IPropActionSink*>(this) : nullptr;
    return served ? S_OK : E_NOINTERFACE;
}

std::int32_t CGameFrameDlg::OnPropAction(std::uint32_t)
{
    OnMinimizeCommand();
    if (Kernel() != nullptr)
        Kernel()->OpenShop();
    return 0;
}

void CGameFrameDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnOK();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The window manager's close button is a close request like any other.
void CGameFrameDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (m_bWindowAlive)
        PostMessage(platform::WM_CLOSE);
}

void CGameFrameDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized() || event->size() == m_LastSize)
        return;
    FollowSize(event->size());
}

void CGameFrameDlg::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (m_WindowTracker.IsMaximized()) {
        m_WindowTracker.FollowGeometry();
        ShowMaximizeState();
    }
}

void CGameFrameDlg::FollowSize(QSize size)
{
    m_LastSize = size;
    if (m_WindowTracker.IsMaximized()) {
        m_WindowTracker.FollowGeometry();
        ShowMaximizeState();
    }
    UpdateFrameShape(size);
    m_nSidePanelColumn = size.width() - SidePanelColumnWidth;
    LayoutControls();
}

void CGameFrameDlg::UpdateFrameShape(QSize size)
{
    const auto& [topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight] = m_BorderPictures;
    setMask(CSkinWndObject::CornerShape(size, &topLeft, &topRight, &bottomLeft, &bottomRight));
}

void CGameFrameDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ExcludeFrameClip(painter);
    DrawFrameArea(painter, width(), height());
}

// A press on the top band moves the window once the pointer moves (not while maximised).
void CGameFrameDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && IsInDragBand(event->position().toPoint().y())
        && !m_WindowTracker.IsMaximized()) {
        m_WindowTracker.Arm(event->globalPosition().toPoint());
        return;
    }
    QDialog::mousePressEvent(event);
}

void CGameFrameDlg::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_WindowTracker.Track(event->globalPosition().toPoint()))
        return;
    QDialog::mouseMoveEvent(event);
}

void CGameFrameDlg::mouseReleaseEvent(QMouseEvent* event)
{
    m_WindowTracker.Release();
    QDialog::mouseReleaseEvent(event);
}

void CGameFrameDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_WindowTracker.Release();
    if (event->button() != Qt::LeftButton || !IsInDragBand(event->position().toPoint().y()) || m_bMaximizeDisabled)
        return;
    if (m_WindowTracker.IsMaximized())
        OnRestoreCommand();
    else
        OnMaximizeCommand();
}

void CGameFrameDlg::focusInEvent(QFocusEvent* event)
{
    QDialog::focusInEvent(event);
    if (m_pGameView != nullptr && m_pGameView->GetHwnd() != nullptr)
        m_pGameView->GetHwnd()->setFocus();
}

void CGameFrameDlg::reject() {}

void CGameFrameDlg::accept() {}
