// The table view: access to its widgets, screens and seat values.
#include "game/CGameClientView.h"

#include "cl/CL_GUIComponent.h"
#include "cl/CL_PopupMenu.h"
#include "game/CGameClientView_Shared.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_HistoryScoreDlg.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "view/CLE_MatchRewardDlg.h"
#include "view/CLE_Prompt.h"
#include "view/CLE_QrCodeDlg.h"
#include "view/CLE_SetupDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/GetCardFaceCell.h"
#include "view/GiftAnimations.h"
#include "view/TableTextDrawing.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton_Pushed.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_ImageLoader.h"
#include "widgets/CLE_Placement.h"

#include <algorithm>

using namespace table_view;

// Null widgets are ignored, so callers can pass a lookup result for a slot that was never filled.
void CGameClientView::ShowWidget(CL_GUIComponent* widget, bool show)
{
    if (widget != nullptr)
        widget->set_visible(show);
}

// Goes through GetScreen, so an out-of-range screen or an empty slot does nothing.
void CGameClientView::ShowScreen(Screen screen, bool show)
{
    ShowWidget(GetScreen(screen), show);
}

// Adds the caught points of every seat except the banker's, kept in 16 bits so the sum wraps
// modulo 65536; with catches 20, 35, 0 and 15 and the banker at seat 1, the result is 35.
std::uint16_t CGameClientView::NonBankerCatchSum() const
{
    std::uint16_t sum = 0;
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        if (seat != m_wBankerUser)
            sum = static_cast<std::uint16_t>(sum + m_Seats[seat].catchScore);
    }
    return sum;
}

// Rounds the float layout point to whole pixels; an out-of-range family or seat gives the rounded
// default point.
CL_Point CGameClientView::SeatPointPixels(SeatPoint family, std::uint16_t seat) const
{
    return TableLayoutFile::Round(GetSeatPoint(family, seat));
}

CLE_ImageButton* CGameClientView::GetButton(Button button) const
{
    // The lookup getters here share one rule: an index outside its table gives null or a default
    // value instead of reading past the array.
    return button < Button::Count ? m_Buttons[Index(button)] : nullptr;
}

CLE_ImageButton_Pushed* CGameClientView::GetLastTurnButton() const
{
    // The cast is unchecked, so the LastTurn slot must hold a CLE_ImageButton_Pushed for the
    // returned pointer to be usable.
    return static_cast<CLE_ImageButton_Pushed*>(GetButton(Button::LastTurn));
}

CLE_ImageButton* CGameClientView::GetCallScoreButton(int index) const
{
    return index >= 0 && index < CallScoreButtonCount ? m_CallScoreButtons[index] : nullptr;
}

CLE_ImageButton* CGameClientView::GetCallColorButton(int index) const
{
    return index >= 0 && index < CallColorButtonCount ? m_CallColorButtons[index] : nullptr;
}

CLE_ImageButton* CGameClientView::GetReplayButton(int index) const
{
    return index >= 0 && index < ReplayButtonCount ? m_ReplayButtons[index] : nullptr;
}

CLE_ImageFlag* CGameClientView::GetSeatFlag(SeatFlag flag, std::uint16_t seat) const
{
    return flag < SeatFlag::Count && IsSeat(seat) ? m_SeatFlags[Index(flag)][seat] : nullptr;
}

CLE_GameCard_SS* CGameClientView::GetHandCards(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_HandCards[seat] : nullptr;
}

CLE_GameCards* CGameClientView::GetOutCards(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_OutCards[seat] : nullptr;
}

// The view owns attached screens. A different component replaces the old one, and the old one is
// deleted, while attaching the same pointer again keeps it alive. Attaching null deletes the
// current screen and leaves the slot empty.
void CGameClientView::AttachScreen(Screen screen, CL_GUIComponent* component)
{
    if (screen >= Screen::Count)
        return;
    CL_GUIComponent*& slot = m_Screens[Index(screen)];
    if (slot != component)
        delete slot;
    slot = component;
}

CL_GUIComponent* CGameClientView::GetScreen(Screen screen) const
{
    return screen < Screen::Count ? m_Screens[Index(screen)] : nullptr;
}

CLE_Prompt* CGameClientView::GetPrompt() const
{
    // Each typed getter returns null when its slot is empty or holds a component of another type.
    return dynamic_cast<CLE_Prompt*>(GetScreen(Screen::Prompt));
}

CLE_SndDlg* CGameClientView::GetPhraseDialog() const
{
    return dynamic_cast<CLE_SndDlg*>(GetScreen(Screen::VoiceDlg));
}

CLE_SetupDlg* CGameClientView::GetSetupDlg() const
{
    return dynamic_cast<CLE_SetupDlg*>(GetScreen(Screen::SetupDlg));
}

CLE_SignalCardDlg* CGameClientView::GetSignalCardDlg() const
{
    return dynamic_cast<CLE_SignalCardDlg*>(GetScreen(Screen::SignalCardDlg));
}

CLE_HistoryScoreDlg* CGameClientView::GetHistoryScoreDlg() const
{
    return dynamic_cast<CLE_HistoryScoreDlg*>(GetScreen(Screen::HistoryScoreDlg));
}

CLE_MatchInfoPrompt* CGameClientView::GetMatchInfoPrompt() const
{
    return dynamic_cast<CLE_MatchInfoPrompt*>(GetScreen(Screen::MatchInfoPrompt));
}

CLE_AniFrame* CGameClientView::GetAnimation(Screen screen) const
{
    // Works for any screen and returns null unless that screen is a CLE_AniFrame.
    return dynamic_cast<CLE_AniFrame*>(GetScreen(screen));
}

// Null widgets are skipped; the update function is moved into the list together with its widget.
void CGameClientView::AddTransient(CL_GUIComponent* widget, std::function<bool()> update)
{
    if (widget != nullptr)
        m_Transients.push_back({widget, std::move(update)});
}

std::uint16_t CGameClientView::GetUserCatchScore(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_Seats[seat].catchScore : 0;
}

std::uint16_t CGameClientView::GetUserCallScore(std::uint16_t seat) const
{
    // An invalid seat reads as NoScore, the same value a seat that has not called holds.
    return IsSeat(seat) ? m_Seats[seat].callScore : NoScore;
}

const CL_Image& CGameClientView::GetUserAvatar(std::uint16_t seat) const
{
    // A function-local empty image lets an invalid seat still receive a reference that stays valid
    // after the call returns.
    static const CL_Image none;
    return IsSeat(seat) ? m_Seats[seat].avatar : none;
}

void CGameClientView::SetKeptName(std::uint16_t seat, const std::string& name)
{
    if (IsSeat(seat))
        m_Seats[seat].keptName = name;
}

std::string CGameClientView::GetKeptName(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_Seats[seat].keptName : std::string();
}

void CGameClientView::SetReplayPlayer(std::uint16_t seat, const std::string& name, std::int32_t score)
{
    if (!IsSeat(seat))
        return;
    m_Seats[seat].replayName = name;
    m_Seats[seat].replayScore = score;
}

void CGameClientView::SetSignalCards(std::uint16_t seat, std::span<const CardByte> cards)
{
    if (!IsSeat(seat))
        return;
    // Keeps at most MaxSignalCards from the front; with a limit of 4, six cards keep the first
    // four and drop the rest.
    const std::size_t kept = std::min(cards.size(), MaxSignalCards);
    m_Seats[seat].signalCards.assign(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(kept));
}

std::span<const CardByte> CGameClientView::GetSignalCards(std::uint16_t seat) const
{
    // The span views the seat's stored vector, so it stays valid only until the next
    // SetSignalCards for that seat.
    return IsSeat(seat) ? std::span<const CardByte>(m_Seats[seat].signalCards) : std::span<const CardByte>();
}

CL_Pointf CGameClientView::GetSeatPoint(SeatPoint family, std::uint16_t seat) const
{
    return family < SeatPoint::Count && IsSeat(seat) ? m_SeatPoints[Index(family)][seat] : CL_Pointf();
}

CL_Pointf CGameClientView::GetTablePoint(TablePoint point) const
{
    return point < TablePoint::Count ? m_TablePoints[Index(point)] : CL_Pointf();
}

CL_Rect CGameClientView::GetSeatFaceRect(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_SeatFaceRects[seat] : CL_Rect();
}
