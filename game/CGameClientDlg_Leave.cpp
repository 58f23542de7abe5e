// The game dialog: leaving the table — the close request, leave requests between the
// players, look-on permission, and the table's dismissal.
#include "game/CGameClientDlg.h"

#include "app/CGameFrameApp.h"
#include "app/MessageBoxStyles.h"
#include "game/CGameClientDlg_Shared.h"
#include "panels/CStandupAnsDlg.h"
#include "panels/CStandupReqDlg.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_GameCards.h"

using namespace game_dialog;

namespace {

// Game statuses from this value on are a running hand.
constexpr std::uint8_t FirstHandStatus = 100;
constexpr std::uint8_t DismissedBySystem = 3;
constexpr std::uint8_t LeaveTableEmptied = 4;
constexpr std::uint8_t LeaveHandsDone = 5;
constexpr std::uint32_t SecondRequest = 1;
constexpr int DismissBoxSeconds = 3;

} // namespace

int CGameClientDlg::ShowBox(const std::string& text, int timeoutSeconds)
{
    CGameFrameApp* app = CGameFrameApp::GetApp();
    if (app == nullptr)
        return IDOK;
    return RunModal([&] { return app->AppMessageBox(text, MB_OK, 0, timeoutSeconds); });
}

int CGameClientDlg::RunStandupRequestDialog(bool forbidden, std::string& reason)
{
    CStandupReqDlg dialog(this, m_State.gameFolder);
    dialog.SetRequestForbidden(forbidden);
    const int result = dialog.exec();
    reason = dialog.GetReason();
    return result;
}

int CGameClientDlg::RunStandupAnswerDialog(const std::string& name, const std::string& reason)
{
    CStandupAnsDlg dialog(this, m_State.gameFolder);
    dialog.SetRequestInfo(name, reason);
    return dialog.exec();
}

// A player who closes the window during a hand (or between the hands the table requires)
// is asked whether to ask the others or to force the quit. Once the close flag is set
// (the kernel closed, a safe quit was granted, a leave agreed, the table dismissed) the
// window closes without questions; a close request that comes while one of this dialog's
// modals is open is made again when it ends.
void CGameClientDlg::OnCancel()
{
    if (!isEnabled() || IsModalOpen()) {
        if (IsCloseFlagSet())
            m_bCloseAfterModal = true;
        return;
    }
    if (IsCloseFlagSet()) {
        CGameFrameDlg::OnCancel();
        return;
    }
    const bool handRunning = GetGameStatus() >= FirstHandStatus;
    // A table that plays on without a count holds nobody between hands.
    const bool tableUnfinished = m_State.handsRequired != kOpenEndedHands && m_State.handsPlayed >= 1 &&
                                 m_State.handsPlayed < m_State.handsRequired;
    if (IsWatching() || LocalUser() == nullptr || !(handRunning || tableUnfinished)) {
        FrameCloseRequest();
        return;
    }
    RestoreIfMinimized();
    std::string reason;
    const bool forbidden = m_State.closeRequestCount > SecondRequest;
    const int result = RunModal([&] { return RunStandupRequestDialog(forbidden, reason); });
    switch (result) {
    case CStandupReqDlg::IdCancel:
        return;
    case CStandupReqDlg::IdForceQuit:
        ReleaseKernel();
        DestroyFrame();
        return;
    case CStandupReqDlg::IdSend:
        if (Kernel() != nullptr && Kernel()->SendStandupRequest(reason.c_str()) != 0)
            ++m_State.closeRequestCount;
        return;
    default:
        FrameCloseRequest();
    }
}

// The frame's close request may ask its own questions: they count as this dialog's modals.
void CGameClientDlg::FrameCloseRequest()
{
    RunModal([this] {
        CGameFrameDlg::OnCancel();
        return 0;
    });
}

// Kernel events wait while the answer is open (at most the dialog's count-down); the
// kernel may have gone with the window meanwhile, and then nobody is answered.
void CGameClientDlg::OnStandupRequest(std::uint16_t chair, const char* text)
{
    if (chair >= kGameChairCount)
        return;
    IClientUserItem* asking = GetUserItemByChair(chair);
    if (asking == nullptr)
        return;
    RestoreIfMinimized();
    const std::string name = asking->GetNickName();
    PauseGameMessages();
    const int result = RunModal([&] { return RunStandupAnswerDialog(name, text != nullptr ? text : ""); });
    ResumeGameMessages(false);
    if (Kernel() == nullptr)
        return;
    Kernel()->AnswerStandupRequest(chair, result == CStandupAnsDlg::IdAgree ? 1 : 0);
}

void CGameClientDlg::OnStandupAnswer(std::uint8_t agreed, std::uint16_t chair)
{
    if (agreed != 0) {
        if (GetGameStatus() >= FirstHandStatus)
            return;
        ShowBox("所有人同意您退出游戏");
        m_GameClientView.SetHandsPlayed(0);
        SetGameStatus(StatusFree);
        CloseGameFrame(0);
        return;
    }
    IClientUserItem* refusing = chair < kGameChairCount ? GetUserItemByChair(chair) : nullptr;
    const std::string text = refusing != nullptr
                                 ? "用户[" + std::string(refusing->GetNickName()) + "]拒绝了您的退出请求"
                                 : std::string("有用户拒绝了您的退出请求");
    ShowBox(text);
    InsertSystemString(text.c_str());
}

// A box that closes itself; the window then closes, except where the platform seats the
// players again by itself.
void CGameClientDlg::OnTableDismissed(std::uint8_t reason)
{
    if (reason == DismissedBySystem && GetServerType() == MatchServerType &&
        IsShown(Button::SignNextMatch))
        return;
    if (const char* text = TableDismissedText(reason))
        ShowBox(text, DismissBoxSeconds);
    if (!IsAutoTableRoom() && !IsAutoTableRoomEx())
        CloseGameFrame(0);
}

void CGameClientDlg::OnAutoLeaveTable(std::uint8_t reason)
{
    if (GetServerType() == MatchServerType && (reason == LeaveTableEmptied || reason == LeaveHandsDone))
        return;
    CGameFrameDlg::OnAutoLeaveTable(reason);
}

// A watcher whose player takes the permission back sees card backs from now on.
void CGameClientDlg::OnLookonAllow(std::uint8_t allow, std::int32_t, std::uint16_t)
{
    IClientUserItem* me = LocalUser();
    if (me == nullptr || !IsWatching() || me->GetMemberOrder() == MEMBER_ORDER_PRIVILEGED)
        return;
    if (allow != 0) {
        InsertSystemString("您被允许观看玩家游戏");
        return;
    }
    InsertSystemString("您被禁止观看玩家游戏");
    const std::uint16_t chair = OwnChair();
    if (chair >= kGameChairCount)
        return;
    m_State.handCards[chair].fill(0);
    if (CLE_GameCard_SS* row = m_GameClientView.GetHandCards(ChairToViewSeat(chair)))
        row->SetCardData(m_State.handCards[chair].data(),
                         std::min<std::uint16_t>(m_State.handCounts[chair], kCardRowCapacity));
    if (m_State.bottomCount > 0) {
        m_State.bottomCards.fill(0);
        if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards())
            bottom->SetCardData(m_State.bottomCards.data(),
                                std::min<std::uint16_t>(m_State.bottomCount, kBottomCapacity));
    }
    m_GameClientView.RefreshView();
}

void CGameClientDlg::OnRewardGained(std::int32_t userId, std::int32_t)
{
    IClientUserItem* me = LocalUser();
    if (me != nullptr && static_cast<std::int32_t>(me->GetUserID()) == userId)
        m_GameClientView.PlayGainedRewardAnimation();
}
