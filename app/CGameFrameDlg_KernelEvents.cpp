// The main dialog: the kernel's events and the frame's own messages.
#include "app/CGameFrameDlg.h"

#include "core/CArchive.h"
#include "app/CClientKernelSink.h"
#include "app/CGameFrameApp.h"
#include "app/CGlobalOption.h"
#include "app/MessageBoxStyles.h"
#include "panels/CGameFrameControl.h"
#include "panels/CPropManager.h"
#include "panels/CPropertyDlg.h"
#include "platform/WindowMessageCodes.h"
#include "script/CScriptAddinManager.h"

namespace {

// These are sub-command IDs under MDM_GF_FRAME, dispatched in OnFrameMessage.
constexpr std::uint16_t FrameMatchRecord = 801;
constexpr std::uint16_t FrameMatchTeams = 810;
constexpr std::uint16_t FrameMatchTeamRemoved = 811;
constexpr std::uint16_t FrameMatchTables = 902;
constexpr std::uint16_t FrameStrings = 2003;
constexpr std::uint16_t FrameWord = 2004;
// Shown in a box when OnSafeQuitResult reports a refusal.
constexpr const char* SafeQuitRefused = "游戏已经开始,安全退出失败";
// These are bits of the flags word in OnSystemMessage. Chat and box bits may both be set, so one
// line can go to both places.
constexpr std::uint16_t SystemLineToChat = 0x0001;
constexpr std::uint16_t SystemLineToBox = 0x0002;
constexpr std::uint16_t SystemLineNotActivity = 0x0100;
constexpr std::uint16_t SystemLineActivity = 0x0800;
// Thresholds for NetSpeedRating, in milliseconds.
constexpr std::uint32_t NetSpeedNormalMs = 1000;
constexpr std::uint32_t NetSpeedFairMs = 2000;

const char* NetSpeedRating(std::uint32_t milliseconds)
{
    // The first text is chosen below 1000 ms, the second below 2000 ms, and the third from 2000
    // up. For example, 1500 ms gives the second text.
    return milliseconds < NetSpeedNormalMs ? "网速正常" : milliseconds < NetSpeedFairMs ? "网速一般" : "网速较慢";
}

} // namespace

void CGameFrameDlg::OnLookonAllow(std::uint8_t, std::int32_t, std::uint16_t) {}

// The room's own add-in loads with the first room record of the process.
bool CGameFrameDlg::OnServerAttribute(const ServerAttribute& room)
{
    // The copy's chair count is what SwitchViewChairID divides by.
    m_ServerAttribute = room;
    // A function-local static, so the load happens once per process even across dialog instances.
    // A later room record with another ID loads nothing. For example, server ID 12 loads the
    // add-in "Room12".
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

bool CGameFrameDlg::OnSystemMessage(std::uint16_t flags, const char* text, std::uint16_t)
{
    // A null text is shown as an empty line instead of being passed on.
    const char* line = text != nullptr ? text : "";
    if ((flags & SystemLineToChat) != 0) {
        // An activity line needs the activity bit with the not-activity bit clear. For example,
        // 0x0801 gives an activity line, while 0x0901 gives a plain system string.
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

// The reason the platform took the local user from the table, in a box.
void CGameFrameDlg::OnAutoLeaveTable(std::uint8_t reason)
{
    const std::uint16_t serverType = GetServerType();
    // The prefix appears only in reasons 1 and 2. Other server types get no prefix.
    const std::string prefix = serverType == SERVER_TYPE_GOLD_EGGS     ? "您的金蛋"
                               : serverType == SERVER_TYPE_POINTS      ? "您的积分"
                               : serverType == SERVER_TYPE_HAPPY_BEANS ? "您的欢乐豆"
                                                                       : "";
    std::string text;
    switch (reason) {
    case 1: text = prefix + "少于房间最小限制,自动离开桌子."; break;
    case 2: text = prefix + "超出房间最大限制,自动离开桌子."; break;
    case 3: text = "游戏币锁定失败,请确定是否在其他地方使用游戏币."; break;
    case 4: text = "有用户离开,本桌解散."; break;
    case 5:
        // Reason 5 passes silently in auto-table rooms.
        if (IsAutoTableRoom())
            return;
        text = "您已打满规定局数,自动离开桌子.";
        break;
    case 6: text = "您的局数少于房间最小限制,自动离开桌子."; break;
    case 7: text = "您的局数超过房间最大限制,自动离开桌子."; break;
    case 8: text = "您的积分少于桌子最小限制,自动离开桌子."; break;
    case 9: text = "您的积分超出桌子最小限制,自动离开桌子."; break;
    case 12: text = "您失去了游戏权限,自动离开桌子."; break;
    // Reasons 10, 11 and any unlisted value share this text.
    default: text = "您被系统要求离开桌子."; break;
    }
    if (CGameFrameApp* app = CGameFrameApp::GetApp())
        app->DoMessageBox(text, MB_OK, 0);
}

const char* CGameFrameDlg::TableDismissedText(std::uint8_t reason)
{
    switch (reason) {
    case 1: return "所有玩家同意,游戏解散";
    case 2: return "GM解散游戏";
    case 3: return "系统解散游戏";
    // Unknown reasons give nullptr, so OnTableDismissed shows no box but still closes the window.
    default: return nullptr;
    }
}

// The window closes the orderly way after the kernel: the close request then needs no
// confirmation and the options are saved.
void CGameFrameDlg::OnTableDismissed(std::uint8_t reason)
{
    if (const char* text = TableDismissedText(reason)) {
        if (CGameFrameApp* app = CGameFrameApp::GetApp())
            app->DoMessageBox(text, MB_OK, 0);
    }
    // The kernel is closed before the frame.
    if (Kernel() != nullptr)
        Kernel()->CloseKernel();
    CloseGameFrame(0);
}

// The local user kicked out closes the window the orderly way (the options are saved);
// another user's kick is a system line.
void CGameFrameDlg::OnKickedOut(std::uint32_t userId, const char* kickerName, std::uint8_t byAdministrator)
{
    IClientUserItem* me = LocalUser();
    // With no local user nothing happens, not even for another user's kick.
    if (me == nullptr)
        return;
    // An administrator's kick always names "GM", whatever name was sent.
    const std::string kicker = byAdministrator != 0 ? "GM" : (kickerName != nullptr ? kickerName : "");
    if (userId == me->GetUserID()) {
        if (CGameFrameApp* app = CGameFrameApp::GetApp())
            app->DoMessageBox("你被" + kicker + "踢出了游戏", MB_OK, 0);
        if (Kernel() != nullptr)
            Kernel()->CloseKernel();
        // The argument differs from OnTableDismissed's CloseGameFrame(0).
        CloseGameFrame(1);
        return;
    }
    if (IClientUserItem* user = Kernel()->SearchUserItem(userId))
        InsertSystemString(("用户" + std::string(user->GetNickName()) + "被" + kicker + "踢出了游戏").c_str());
}

void CGameFrameDlg::OnPropInfo(std::uint32_t propId, const char* name, std::uint8_t timed, std::uint16_t valueA,
                               std::uint8_t valueB, std::uint32_t price, std::uint8_t valueC, const char* description)
{
    g_GlobalOption.GetPropManager().AddPropInfo(propId, name, timed, valueA, valueB, price, valueC, description);
}

// The bar takes the prop and lets it go again once none is owned.
void CGameFrameDlg::OnUserPropChange(std::uint32_t propId, std::int32_t count, std::uint32_t expiryLow,
                                     std::uint32_t expiryHigh)
{
    // The prop manager is updated before the bar is touched.
    g_GlobalOption.GetPropManager().SetUserProp(propId, count, expiryLow, expiryHigh);
    CPropertyDlg* bar = m_pFacePanel != nullptr ? m_pFacePanel->GetPropBar() : nullptr;
    if (bar == nullptr)
        return;
    bar->AddProp(propId);
    bar->RemoveProp(propId);
}

void CGameFrameDlg::OnBuyPropSuccess(std::uint32_t propId)
{
    const PropInfo* info = g_GlobalOption.GetPropManager().FindPropInfo(propId);
    // An ID the prop manager does not know gives a fixed text in place of a name.
    InsertSystemString(info != nullptr ? ("购买 " + info->GetName() + " 成功").c_str() : "无此道具ID");
}

void CGameFrameDlg::OnBuyPropFailed(std::uint8_t errorCode)
{
    // The error code is written as a decimal number. For example, code 3 ends the line with "3 ".
    InsertSystemString(("购买道具失败: 错误码:" + std::to_string(errorCode) + " ").c_str());
}

void CGameFrameDlg::OnRoundPlayed(std::int32_t) {}

void CGameFrameDlg::OnStandupRequest(std::uint16_t, const char*) {}

void CGameFrameDlg::OnStandupAnswer(std::uint8_t, std::uint16_t) {}

void CGameFrameDlg::OnNetSpeedReply(std::uint32_t userId, std::uint32_t milliseconds)
{
    IClientUserItem* user = Kernel() != nullptr ? Kernel()->SearchUserItem(userId) : nullptr;
    // A reply for a user no longer in the kernel's list is dropped.
    if (user == nullptr)
        return;
    IClientUserItem* me = LocalUser();
    const std::uint32_t infoColor = g_GlobalOption.GetGameInfoColor();
    // The local user's reply starts with a fixed word, and other users appear as their name in
    // brackets. The rating and the raw milliseconds follow in both cases.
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
    // A refusal leaves the window open and only shows a box.
    if (granted == 0) {
        if (CGameFrameApp* app = CGameFrameApp::GetApp())
            app->DoMessageBox(SafeQuitRefused, MB_OK, 0);
        return;
    }
    // The flag is set before the close message is posted.
    m_bCloseFlag = 1;
    PostMessage(platform::WM_CLOSE);
}

void CGameFrameDlg::OnServerValue(std::int32_t, std::int32_t) {}

void CGameFrameDlg::OnGiftEffect(std::uint16_t, const void*) {}

void CGameFrameDlg::OnRewardGained(std::int32_t, std::int32_t) {}

void CGameFrameDlg::OnReservedEvent37(std::int32_t, std::int32_t) {}

void CGameFrameDlg::OnReservedEvent38(std::int32_t, std::int32_t) {}

void CGameFrameDlg::OnReservedEvent39(std::int32_t, std::int32_t) {}

bool CGameFrameDlg::AllowUserCommand(IClientUserItem* user)
{
    IClientUserItem* me = LocalUser();
    // Only in match rooms, and only for a command on the local user, is the answer false. A null
    // user or a missing local user is always allowed.
    return !(GetServerType() == SERVER_TYPE_MATCH && user != nullptr && me != nullptr
             && user->GetUserID() == me->GetUserID());
}

void CGameFrameDlg::OnUserPropertiesChanged(IClientUserItem*, const std::vector<std::uint32_t>*) {}

void CGameFrameDlg::OnMatchReady() {}

void CGameFrameDlg::OnReservedMatchEvent(std::uint8_t) {}

void CGameFrameDlg::ShowTablePrompt(const char*, std::int32_t) {}

void CGameFrameDlg::OnMatchTableReset() {}

void CGameFrameDlg::OnMatchSignupCount() {}

void CGameFrameDlg::RefreshMatchPanel() {}

void CGameFrameDlg::OnMatchReward(const char*, std::int32_t) {}

void CGameFrameDlg::OnMatchWaitContinue() {}

// A body that ends early is dropped whole: the texts of the last whole message stay. The
// message is the frame's either way.
bool CGameFrameDlg::OnFrameStrings(const void* data, std::uint16_t size)
{
    // A null data pointer is read as a zero-length body.
    CSafeMemFile file(data, data != nullptr ? size : 0);
    CArchive archive(file, CArchive::load);
    std::array<std::string, 2> texts;
    try {
        for (std::string& text : texts)
            ArchiveReadStdString(archive, text);
    } catch (const CArchiveException&) {
        // A dropped body still returns true, so the message counts as handled.
        return true;
    }
    // The stored pair is replaced only after both texts were read.
    m_FrameStrings = std::move(texts);
    return true;
}

// The word carries nothing the client uses: it is read (a body too short for it is dropped)
// and let go.
bool CGameFrameDlg::OnFrameWord(const void* data, std::uint16_t size)
{
    CSafeMemFile file(data, data != nullptr ? size : 0);
    CArchive archive(file, CArchive::load);
    std::uint16_t word = 0;
    try {
        archive >> word;
    } catch (const CArchiveException&) {
    }
    return true;
}

bool CGameFrameDlg::OnFrameMessage(std::uint16_t subCmd, const void* data, std::uint16_t size)
{
    // The four match messages always count as handled. An unknown frame sub-command returns false.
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

void CGameFrameDlg::OnReservedOperation(std::int32_t) {}

bool CGameFrameDlg::OnSocketMessage(const KernelCommandHeader& header, const void* data, std::uint16_t size)
{
    // Packets are split by main command, and the sub-command and body are passed on. Any other
    // main command returns false.
    switch (header.wMainCmdID) {
    case MDM_GF_GAME:
        return OnGameMessage(header.wSubCmdID, data, size);
    case MDM_GF_FRAME:
        return OnFrameMessage(header.wSubCmdID, data, size);
    default:
        return false;
    }
}

std::int32_t CGameFrameDlg::OnPropAction(std::uint32_t)
{
    // The prop ID is ignored, and the result is 0 whether or not the shop opened.
    OpenHallShop();
    return 0;
}

// The window makes way for the hall's shop; without a hall it stays as it is.
bool CGameFrameDlg::OpenHallShop()
{
    // Without a kernel, or when the shop does not open, the call returns false and the window is
    // left as it is.
    if (Kernel() == nullptr || !Kernel()->OpenShop())
        return false;
    OnMinimizeCommand();
    return true;
}
