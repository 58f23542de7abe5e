// The game dialog: its window timers, the seat clocks and automatic play.
#include "game/CGameClientDlg.h"

#include "app/CGameFrameApp.h"
#include "game/CGameClientDlg_Shared.h"
#include "view/CLE_SignalCardDlg.h"
#include "widgets/CLE_GameCards.h"
#include "widgets/CLE_TimerEx.h"

using namespace game_dialog;

namespace {

constexpr std::int32_t PlayWarningSeconds = 5;
constexpr std::int32_t StartWarningSeconds = 3;

} // namespace

// One more card of the deal on each tick; after the last one the bidding begins.
void CGameClientDlg::OnDealTick()
{
    const std::uint16_t own = OwnChair();
    if (m_State.dealStep < kDealtCardCount) {
        ++m_State.dealStep;
        if (own < kGameChairCount) {
            m_GameLogic.SortCards(m_State.handCards[own].data(), m_State.dealStep);
            m_State.handCounts[own] = m_State.dealStep;
            ShowHandRow(own);
        }
        PlayGameSound("Dispatchcard.wav");
        return;
    }
    KillTimer(TimerDealCards);
    if (own == m_State.firstBidder && !IsWatching())
        m_GameClientView.ShowCallScoreButtons(false, AllCallsOpen);
    SetGameClock(m_State.firstBidder, m_State.timeLimits.callScore);
    ShowPrompt("等待用户叫分", -1);
}

// A bid ends the deal animation at once, its last tick included, so that the clock of the
// bidding is not moved back to the first bidder.
void CGameClientDlg::FinishDeal()
{
    if (!GetMessagePort().IsTimerRunning(TimerDealCards))
        return;
    KillTimer(TimerDealCards);
    const std::uint16_t own = OwnChair();
    m_State.dealStep = kDealtCardCount;
    if (own < kGameChairCount) {
        m_GameLogic.SortCards(m_State.handCards[own].data(), kDealtCardCount);
        m_State.handCounts[own] = kDealtCardCount;
        ShowHandRow(own);
    }
}

// Timers of the dialog; every tick then goes on to the frame.
void CGameClientDlg::OnTimer(std::uint32_t timerId)
{
    switch (timerId) {
    case TimerShowConceal:
        KillTimer(timerId);
        if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards())
            bottom->set_visible(false);
        break;
    case TimerLastTurn:
        KillTimer(timerId);
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            ShowTrickRow(chair, TrickOf(chair));
        break;
    case TimerClearTrick:
        KillTimer(timerId);
        OnClearTrickTick();
        break;
    case TimerDealCards:
        OnDealTick();
        break;
    case TimerFireworks:
        OnFireworksTick();
        break;
    case TimerRefereePenalty:
        KillTimer(timerId);
        ResumeGameMessages(false);
        break;
    case TimerMatchClock:
        OnMatchClockTick();
        break;
    case TimerMatchContinue:
        ContinueMatchOnce();
        break;
    case CReplayPlayer::TimerAutoPlay:
        m_ReplayPlayer.OnAutoPlayTick();
        break;
    default:
        break;
    }
    CGameFrameDlg::OnTimer(timerId);
    // The frame tick paints only what changed; the dialog's own timers changed the table.
    if (timerId != FrameTimerId)
        m_GameClientView.RefreshView();
}

// The finished trick leaves the table and the next player's clock runs.
void CGameClientDlg::OnClearTrickTick()
{
    m_State.trickCounts = {};
    m_State.trickCards = {};
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        ShowTrickRow(chair, {});
    HideSeatClock();
    if (m_State.currentUser < kGameChairCount)
        SetGameClock(m_State.currentUser, m_State.timeLimits.outCard);
    EnableButton(Button::LastTurn, true);
}

// The seat clock: warnings in the last seconds, automatic play when the own play time ran
// out, and the start clock's end. One expiry per clock start.
void CGameClientDlg::OnClockTick(std::int32_t secondsLeft)
{
    if (secondsLeft <= 0) {
        if (m_State.clockExpired)
            return;
        m_State.clockExpired = true;
    }
    const std::uint8_t status = GetGameStatus();
    if (status == StatusPlay) {
        if (secondsLeft > 0) {
            if (secondsLeft <= PlayWarningSeconds)
                PlayGameSound("GAME_warn.wav");
            return;
        }
        if (!IsOwnTurn())
            return;
        if (!m_State.autoPlay) {
            ++m_State.timeoutCount;
            InsertGameInfoString(" 由于您超时，切换为“系统托管”模式.");
            OnTrustee();
            return;
        }
        AutoOutCard();
    } else if (status == StatusFree && !IsWatching()) {
        if (secondsLeft > 0) {
            if (secondsLeft <= StartWarningSeconds)
                PlayGameSound("GAME_warn.wav");
            return;
        }
        if (m_State.clockChair == OwnChair())
            OnStartClockExpired();
    }
}

void CGameClientDlg::OnStartClockExpired()
{
    if (m_State.handsPlayed > 0 && m_State.handsPlayed < m_State.handsRequired)
        OnStartGame();
    else
        CloseGameFrame(0);
}

void CGameClientDlg::OnMatchClockTimeout()
{
    if (CL_GUIComponent* clock = MatchClock())
        clock->set_visible(false);
    CloseGameFrame(1);
}

bool CGameClientDlg::AutoOutCard()
{
    if (!IsOwnTurn())
        return false;
    if (IsShownAndEnabled(Button::OutCard)) {
        OnOutCard();
        return true;
    }
    if (!RaiseProposal())
        return true;
    SetButton(Button::OutCard, true, false);
    EnableButton(Button::OutCard, VerifyOutCard());
    OnOutCard();
    return true;
}

// Timers that belong to one status of the hand; none of them may fire into the next.
void CGameClientDlg::StopHandTimers()
{
    for (std::uint32_t timer : {TimerShowConceal, TimerLastTurn, TimerClearTrick, TimerDealCards})
        KillTimer(timer);
}

// A hidden clock stops counting.
void CGameClientDlg::HideSeatClock()
{
    if (CLE_Timer* clock = m_GameClientView.GetSeatClock())
        clock->set_visible(false);
}

CL_GUIComponent* CGameClientDlg::MatchClock()
{
    return m_GameClientView.GetMatchClock();
}

// Each start of a clock may expire once.
void CGameClientDlg::SetGameClock(std::uint16_t chair, std::uint16_t seconds)
{
    m_State.clockChair = chair < kGameChairCount ? chair : kNoChair;
    m_State.clockExpired = false;
    if (chair >= kGameChairCount) {
        HideSeatClock();
        return;
    }
    HideScreen(Screen::WaitAnimation);
    m_GameClientView.SetUserClock(ChairToViewSeat(chair), seconds, 0);
}
