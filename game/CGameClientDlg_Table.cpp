// The game dialog: the table as the handlers show it (hands, tricks, buttons, seat flags, the
// prompt).
#include "game/CGameClientDlg.h"

#include "game/CGameClientDlg_Shared.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_HistoryScoreDlg.h"
#include "view/CLE_Prompt.h"
#include "view/CLE_SetupDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/CTableModeFlags.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_GameCards.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageFlag.h"

#include <algorithm>
#include <array>

using namespace game_dialog;

bool CGameClientDlg::IsOwnTurn()
{
    // Only a seated player whose chair is in range and equals the current user has the turn.
    return !IsWatching() && OwnChair() < kGameChairCount && OwnChair() == m_State.currentUser;
}

bool CGameClientDlg::OwnCardsVisible()
{
    // A watcher sees the own seat's cards only when IsAllowLookon is nonzero.
    return !IsWatching() || IsAllowLookon() != 0;
}

bool CGameClientDlg::BankerCardsVisible()
{
    return OwnChair() == m_State.bankerUser && OwnCardsVisible();
}

CLE_GameCard_SS* CGameClientDlg::OwnRow()
{
    return m_GameClientView.GetHandCards(OwnViewSeat);
}

std::span<const CardByte> CGameClientDlg::HandOf(std::uint16_t chair) const
{
    // The span covers only the held count. The chair must be below kGameChairCount.
    return {m_State.handCards[chair].data(), m_State.handCounts[chair]};
}

std::span<const CardByte> CGameClientDlg::TrickOf(std::uint16_t chair) const
{
    return {m_State.trickCards[chair].data(), m_State.trickCounts[chair]};
}

// Hidden hands show as many backs as they hold.
void CGameClientDlg::ShowHandRow(std::uint16_t chair)
{
    CLE_GameCard_SS* row = m_GameClientView.GetHandCards(ChairToViewSeat(chair));
    if (row == nullptr)
        return;
    // Only the own chair can be shown face up; every other chair shows backs.
    const bool known = chair == OwnChair() ? OwnCardsVisible() : false;
    const std::uint16_t count = std::min<std::uint16_t>(m_State.handCounts[chair], kCardRowCapacity);
    if (known) {
        row->SetCardData(m_State.handCards[chair].data(), count);
    } else {
        // Value-initialised bytes, as many as the count, are drawn in place of the real cards.
        const std::array<CardByte, kCardRowCapacity> backs{};
        row->SetCardData(backs.data(), count);
    }
}

void CGameClientDlg::ShowTrickRow(std::uint16_t chair, std::span<const CardByte> cards)
{
    if (CLE_GameCards* row = m_GameClientView.GetOutCards(ChairToViewSeat(chair)))
        row->SetCardData(cards.data(), static_cast<unsigned short>(cards.size()));
}

void CGameClientDlg::SortOwnHand()
{
    const std::uint16_t own = OwnChair();
    if (own >= kGameChairCount)
        return;
    m_GameLogic.SortCards(m_State.handCards[own].data(), m_State.handCounts[own]);
    ShowHandRow(own);
}

bool CGameClientDlg::RemoveFromHand(std::uint16_t chair, std::span<const CardByte> cards)
{
    std::uint16_t& count = m_State.handCounts[chair];
    // When removal fails, the count is left as it was and false is returned.
    if (!CGameLogic::RemoveCards(cards.data(), cards.size(), m_State.handCards[chair].data(), count))
        return false;
    count = static_cast<std::uint16_t>(count - cards.size());
    return true;
}

// A count never wraps below an empty hand.
void CGameClientDlg::SubtractFromCount(std::uint16_t chair, std::size_t count)
{
    std::uint16_t& held = m_State.handCounts[chair];
    // For example, holding 3 and subtracting 5 gives 0.
    held = static_cast<std::uint16_t>(held - std::min<std::size_t>(held, count));
}

void CGameClientDlg::ShowOutCardButtons(bool show)
{
    // OutCard is enabled only while VerifyOutCard accepts the raised cards.
    SetButton(Button::OutCard, show, show && VerifyOutCard());
    SetButton(Button::Prompt, show, show);
    if (show)
        SetButton(Button::OutCard, true, VerifyOutCard());
}

// Tells the server the raised cards, so that it knows the selection of the own turn.
void CGameClientDlg::SendRaisedCardsAsSelected()
{
    for (CardByte card : RaisedOwnCards())
        SendGameMessage(ClientSelectCard{.selected = 1, .card = card});
}

std::vector<CardByte> CGameClientDlg::RaisedOwnCards()
{
    std::vector<CardByte> cards(kCardRowCapacity);
    const CLE_GameCard_SS* row = OwnRow();
    // A missing row or a negative count from GetShootCards gives an empty list.
    const int count = row != nullptr ? row->GetShootCards(cards.data(), kCardRowCapacity) : 0;
    cards.resize(static_cast<std::size_t>(std::max(count, 0)));
    return cards;
}

std::vector<CardByte> CGameClientDlg::SortedCards(std::span<const CardByte> cards) const
{
    // The sort works on a copy, so the caller's cards stay in their order.
    std::vector<CardByte> sorted(cards.begin(), cards.end());
    m_GameLogic.SortCards(sorted.data(), sorted.size());
    return sorted;
}

// What the own play must follow: the leader's cards, or nothing when the own chair leads.
std::vector<CardByte> CGameClientDlg::LedCards()
{
    const std::uint16_t leader = m_State.trickLeader;
    // A leader out of range, or the leader being the current user, leaves nothing to follow.
    if (leader >= kGameChairCount || leader == m_State.currentUser)
        return {};
    return SortedCards(TrickOf(leader));
}

void CGameClientDlg::SetButton(Button button, bool show, bool enable)
{
    // A button the view lacks is ignored.
    if (CLE_ImageButton* widget = m_GameClientView.GetButton(button)) {
        widget->set_visible(show);
        widget->set_enabled(enable);
    }
}

void CGameClientDlg::EnableButton(Button button, bool enable)
{
    if (CLE_ImageButton* widget = m_GameClientView.GetButton(button))
        widget->set_enabled(enable);
}

bool CGameClientDlg::IsShown(Button button)
{
    const CLE_ImageButton* widget = m_GameClientView.GetButton(button);
    return widget != nullptr && widget->is_visible();
}

bool CGameClientDlg::IsShownAndEnabled(Button button)
{
    const CLE_ImageButton* widget = m_GameClientView.GetButton(button);
    return widget != nullptr && widget->is_visible() && widget->is_enabled();
}

bool CGameClientDlg::AreSuitButtonsShown()
{
    // The visibility of the first call-colour button stands for the whole set.
    const CLE_ImageButton* spades = m_GameClientView.GetCallColorButton(0);
    return spades != nullptr && spades->is_visible();
}

void CGameClientDlg::HideScreen(Screen screen)
{
    if (CL_GUIComponent* component = m_GameClientView.GetScreen(screen))
        component->set_visible(false);
}

void CGameClientDlg::ShowPrompt(const char* text, std::int32_t seconds)
{
    if (CLE_Prompt* prompt = m_GameClientView.GetPrompt())
        prompt->ShowPrompt(text != nullptr ? text : "", seconds);
}

void CGameClientDlg::HideSeatFlags(SeatFlag flag)
{
    for (std::uint16_t seat = 0; seat < kGameChairCount; ++seat)
        ShowSeatFlag(flag, seat, false);
}

void CGameClientDlg::ShowSeatFlag(SeatFlag flag, std::uint16_t seat, bool show)
{
    if (CLE_ImageFlag* widget = m_GameClientView.GetSeatFlag(flag, seat))
        widget->set_visible(show);
}

void CGameClientDlg::ShowStartButton(bool show)
{
    // Hiding the start button also hides the clock and the wait animation.
    if (!show) {
        SetButton(Button::Start, false, false);
        SetGameClock(kNoChair, 0);
        HideScreen(Screen::WaitAnimation);
    } else if (m_State.manualStart) {
        SetButton(Button::Start, true, true);
        // The replay viewer's table has no hand to start in time: its clock would only close it.
        if (!CTableModeFlags::Instance().IsReviewMode())
            SetGameClock(OwnChair(), m_State.timeLimits.start);
    } else {
        ShowPrompt("游戏即将开始", m_State.timeLimits.start);
    }
}
