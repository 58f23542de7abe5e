// The game dialog: the settlement of a hand.
#include "game/CGameClientDlg.h"

#include "app/CGameFrameApp.h"
#include "core/SettlementText.h"
#include "game/CGameClientDlg_Shared.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_GameCards.h"

using namespace game_dialog;

namespace {

// Ten seconds after a match hand ends, TimerMatchContinue fires ContinueMatchOnce from OnTimer.
constexpr int MatchContinueMs = 10000;
constexpr std::int32_t MatchEndDialogSeconds = 10;

} // namespace

// The hand is over. The table returns to status 0 even when the settlement dialog cannot
// be made: only the dialog's part is skipped then.
bool CGameClientDlg::OnSubGameEnd(const void* data, std::uint16_t size)
{
    const auto end = ReadBody<ServerGameEnd>(data, size);
    show();
    RestoreIfMinimized();
    CGameFrameDlg::ActivateFrame();
    // The dialog's old rows are cleared before WriteSettlement adds this hand's rows.
    CLE_EndDlg* dialog = EndDialog();
    if (dialog != nullptr)
        dialog->Reset();
    m_GameClientView.SetHandRunning(false);
    WriteSettlement(end, dialog);
    // Seats kept for players who left mid-hand are cleared now that the settlement has been
    // written with their kept names.
    if (m_State.keepSeat)
        FireDeferredSeatClears();
    // OnGameScene clears this flag again when a new scene arrives.
    m_State.matchContinuationDue = true;
    if (GetServerType() == MatchServerType && IsAutoTableRoomEx()) {
        if (dialog != nullptr)
            dialog->SetAutoClose(MatchEndDialogSeconds);
        // A dismissed match hand closes its dialog but schedules no continuation.
        if (end.endKind != GameEndKind::Dismissed)
            SetTimer(TimerMatchContinue, MatchContinueMs);
    }
    SetGameStatus(StatusFree);
    HideScreen(Screen::Prompt);
    StopHandTimers();
    // Trustee is switched off, so the next hand does not begin under automatic play.
    if (m_State.autoPlay)
        OnStopTrustee();
    CloseHandControls();
    // A watcher gets no sound, start button or history line.
    if (!IsWatching())
        RecordOwnResult(end);
    m_GameClientView.RefreshView();
    FinishReplay(end, Bytes(data, size));
    return true;
}

// The chat lines and the settlement dialog's rows.
void CGameClientDlg::WriteSettlement(const ServerGameEnd& end, CLE_EndDlg* dialog)
{
    // A dismissed hand writes one chat line, and the dialog is never made visible.
    if (end.endKind == GameEndKind::Dismissed) {
        InsertGameInfoString("游戏解散");
        return;
    }
    if (end.endKind != GameEndKind::Normal && end.endKind != GameEndKind::Escape)
        return;
    const bool normal = end.endKind == GameEndKind::Normal;
    // The bottom points are counted from the end's own bottom cards, for both normal and escape
    // ends.
    const std::uint16_t bottomPoints = CGameLogic::GetCardPoints(end.bottomCards.data(), end.bottomCards.size());
    if (normal) {
        m_GameClientView.AddBottomScore(bottomPoints, end.bottomMultiplier);
    } else if (end.escapeChair < kGameChairCount) {
        if (IClientUserItem* user = GetUserItemByChair(end.escapeChair))
            InsertGameInfoString(SettlementText::Escape(user->GetNickName(), end.handScores[end.escapeChair]).c_str());
    }
    if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards()) {
        bottom->SetCardData(end.bottomCards.data(), static_cast<unsigned short>(end.bottomCards.size()));
        bottom->set_visible(true);
    }
    if (normal) {
        InsertGameInfoString("一局结算:");
        if (IClientUserItem* banker =
                m_State.bankerUser < kGameChairCount ? GetUserItemByChair(m_State.bankerUser) : nullptr)
            InsertGameInfoString(SettlementText::Banker(banker->GetNickName(), m_State.bestBid).c_str());
        InsertGameInfoString(SettlementText::Defenders(m_GameClientView.GetCatchTotal()).c_str());
        InsertGameInfoString(SettlementText::BottomLine(bottomPoints, end.bottomMultiplier).c_str());
    }
    std::uint16_t bankerRow = CLE_EndDlg::NoRow;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        IClientUserItem* user = GetUserItemByChair(chair);
        const std::int32_t score = end.handScores[chair];
        std::string name;
        // The name comes from the seat's kept name when a kept seat lost its user in a normal end,
        // or else from the seated user. A chair with neither gets no chat line and no dialog row.
        if (normal && m_State.keepSeat && user == nullptr) {
            name = m_GameClientView.GetKeptName(ChairToViewSeat(chair));
            InsertGameInfoString(SettlementText::EscapedPlayer(name, score).c_str());
        } else if (user != nullptr) {
            name = user->GetNickName();
            if (normal)
                InsertGameInfoString(SettlementText::Player(name, score).c_str());
        } else {
            continue;
        }
        if (dialog == nullptr)
            continue;
        if (chair == m_State.bankerUser)
            bankerRow = static_cast<std::uint16_t>(dialog->GetRowCount());
        const std::uint16_t caught = m_GameClientView.GetUserCatchScore(ChairToViewSeat(chair));
        dialog->AddRow(name, std::to_string(score), std::to_string(caught));
    }
    if (normal)
        InsertGameInfoString("");
    if (dialog == nullptr)
        return;
    // bankerRow stays NoRow when the banker's chair got no row.
    if (normal)
        dialog->SetBottomInfo(bottomPoints, end.bottomMultiplier, bankerRow);
    dialog->set_visible(true);
}

// The settlement dialog, made by the view on first use.
CLE_EndDlg* CGameClientDlg::EndDialog()
{
    // Null is returned when the view cannot create the dialog or when it is not a CLE_EndDlg.
    return m_GameClientView.CreateEndDlg() ? dynamic_cast<CLE_EndDlg*>(m_GameClientView.GetEndDlg()) : nullptr;
}

void CGameClientDlg::CloseHandControls()
{
    m_GameClientView.HideActionButtons();
    EnableButton(Button::ShowConceal, false);
    EnableButton(Button::LastTurn, false);
    m_GameClientView.SetUserTrustee(OwnViewSeat, 0, IsWatching() ? 1 : 0);
    EnableButton(Button::Trustee, false);
    HideSeatClock();
    EnableButton(Button::Voice, false);
}

// The own result: its sound, StartBtn, and a line of the score history.
void CGameClientDlg::RecordOwnResult(const ServerGameEnd& end)
{
    const std::uint16_t own = OwnChair();
    // An own chair out of range counts as score 0, which plays the end sound and records nothing.
    const std::int32_t score = own < kGameChairCount ? end.handScores[own] : 0;
    PlayGameSound(score >= 1 ? "GAME_win.wav" : score == 0 ? "GAME_end.wav" : "GAME_lost.wav");
    ShowStartButton(true);
    if (GetUserItemByChair(own) == nullptr)
        return;
    // A kNoBid bid is recorded as 0.
    const std::uint16_t bid = m_State.bestBid == GameDialogState::kNoBid ? 0 : m_State.bestBid;
    AppendScoreHistory(score, own == m_State.bankerUser, bid);
}
