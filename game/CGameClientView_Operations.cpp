// The table view: the game dialog's operations on seats, table, buttons and clocks, and the
// resets of the table.
#include "game/CGameClientView.h"

#include "cl/CL_Exception.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_PopupMenu.h"
#include "core/GameMessages.h"
#include "game/CGameClientView_Shared.h"
#include "interfaces/ServerAttribute.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_HistoryScoreDlg.h"
#include "view/CLE_MatchRewardDlg.h"
#include "view/CLE_QrCodeDlg.h"
#include "view/CLE_SetupDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/GetCardFaceCell.h"
#include "view/GiftAnimations.h"
#include "view/TableFiles.h"
#include "view/TableTextDrawing.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_ImageLoader.h"
#include "widgets/CLE_Placement.h"
#include "widgets/CLE_Timer.h"
#include "widgets/CLE_TimerEx.h"

using namespace table_view;

namespace {

// Carries out the game's requests on the table view: seat marks, avatars, trustee state, calls and
// caught points, banker and clocks, the button rows and the resets between hands. The score and
// avatar setters store a value in m_Seats or a member and call RefreshView to repaint the root
// component. Hiding goes through ShowWidget and ShowScreen. ClearTable, ResetTable and
// ResetScoreData differ in what they keep. ResetGameView skips the reset in match and auto-seating
// rooms, and ResetTable keeps the cards and dialogs in an auto-seating room. The caught total sums
// the non-banker seats, plus the bottom's points once AddBottomScore runs.
constexpr std::uint16_t MatchRoom = SERVER_TYPE_MATCH;
constexpr std::uint16_t AutoSeatRoomType = 5;

} // namespace

// A replay shown in play keeps the live seats' marks off its table; they are set again
// when it ends.
void CGameClientView::SetUserStatus(std::uint16_t seat, IClientUserItem* user)
{
    if (!IsSeat(seat) || m_bReplayLayout)
        return;
    CLE_ImageFlag* ready = m_SeatFlags[Index(SeatFlag::Ready)][seat];
    CLE_ImageFlag* offline = m_SeatFlags[Index(SeatFlag::Offline)][seat];
    // With no user, the seat's ready, offline and trustee marks are hidden; the escape mark is
    // left as it is.
    if (user == nullptr) {
        ShowWidget(ready, false);
        ShowWidget(offline, false);
        ShowScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat), false);
        return;
    }
    const std::uint8_t status = user->GetUserStatus();
    // The low four bits hold the status itself and US_OFFLINE_FLAG is a separate bit, so a seat
    // can show both the ready and the offline mark.
    const bool isReady = (status & 0x0F) == US_READY;
    ShowWidget(ready, isReady);
    ShowWidget(offline, (status & US_OFFLINE_FLAG) != 0);
    if (!isReady)
        return;
    // A seat that turns ready loses its played cards and its call from the last hand.
    if (m_OutCards[seat] != nullptr)
        m_OutCards[seat]->Clear();
    m_Seats[seat].callScore = NoScore;
    RefreshView();
}

void CGameClientView::SetUserAvatar(std::uint16_t seat, const char* imagePath)
{
    if (!IsSeat(seat))
        return;
    // The old avatar is dropped first, so a null path, a missing root or a failed load leaves the
    // seat with no picture rather than the last one.
    m_Seats[seat].avatar = CL_Image();
    if (imagePath != nullptr && GetRootComponent() != nullptr) {
        try {
            m_Seats[seat].avatar = CL_Image(GetRootComponent()->get_gc(), imagePath);
        } catch (const CL_Exception&) {
        }
    }
    RefreshView();
}

void CGameClientView::SetUserTrustee(std::uint16_t seat, std::uint8_t on, std::uint8_t keepButtons)
{
    if (!IsSeat(seat))
        return;
    const Screen trustee = static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat);
    ShowScreen(trustee, on != 0);
    // Switched on again, the animation starts from its first frame, not where it was hidden.
    if (CLE_AniFrame* animation = GetAnimation(trustee); on != 0 && animation != nullptr)
        animation->ShowAndReStart();
    // Only the own seat's trustee buttons change, unless keepButtons asks to leave them or the
    // table is not built yet.
    if (seat != OwnSeat || keepButtons != 0 || !m_bTableBuilt)
        return;
    // Trustee on shows the stop button and hides the start one; off does the reverse, and the
    // shown one is always enabled.
    CLE_ImageButton* shown = GetButton(on != 0 ? Button::StopTrustee : Button::Trustee);
    shown->set_visible(true);
    shown->set_enabled(true);
    GetButton(on != 0 ? Button::Trustee : Button::StopTrustee)->set_visible(false);
}

// A pass only shows the seat's pass mark: the call stored before it stays.
void CGameClientView::SetUserCallScore(std::uint16_t seat, std::uint16_t score)
{
    // NoSeat clears every seat's call and pass mark.
    if (seat == NoSeat) {
        for (std::uint16_t each = 0; each < SeatCount; ++each) {
            m_Seats[each].callScore = NoScore;
            ShowWidget(m_SeatFlags[Index(SeatFlag::CallScorePass)][each], false);
        }
        RefreshView();
        return;
    }
    if (!IsSeat(seat))
        return;
    CLE_ImageFlag* pass = m_SeatFlags[Index(SeatFlag::CallScorePass)][seat];
    // A seat that called 100 and then passes keeps callScore 100 and shows the pass mark; no
    // repaint is asked.
    if (score == 0) {
        ShowWidget(pass, true);
        return;
    }
    // NoScore clears both the call and the pass mark; any other score is stored and leaves a shown
    // pass mark up.
    if (score == NoScore)
        ShowWidget(pass, false);
    m_Seats[seat].callScore = score;
    RefreshView();
}

void CGameClientView::SetUserCatchScore(std::uint16_t seat, std::uint16_t points)
{
    // An unchanged value returns early, with no repaint.
    if (!IsSeat(seat) || m_Seats[seat].catchScore == points)
        return;
    m_Seats[seat].catchScore = points;
    // Only non-banker points count toward the caught total; a change at the banker's seat leaves
    // the total as it was.
    if (seat != m_wBankerUser)
        m_wCatchTotal = NonBankerCatchSum();
    RefreshView();
}

void CGameClientView::AddUserCatchScore(std::uint16_t seat, int delta)
{
    // Goes through SetUserCatchScore so the unchanged check, the total and the repaint apply: 40
    // plus 15 stores 55.
    if (IsSeat(seat))
        SetUserCatchScore(seat, static_cast<std::uint16_t>(m_Seats[seat].catchScore + delta));
}

void CGameClientView::SetBankerUser(std::uint16_t seat)
{
    // NoSeat is accepted and clears the banker; other invalid seats are ignored.
    if (!IsSeat(seat) && seat != NoSeat)
        return;
    // The seat is stored even without a flag widget, so PlaceClocks and the catch totals still see
    // it.
    m_wBankerUser = seat;
    if (m_pBankerFlag == nullptr)
        return;
    if (seat == NoSeat) {
        m_pBankerFlag->set_visible(false);
        return;
    }
    m_pBankerFlag->CenterAt(SeatPointPixels(SeatPoint::FlagBanker, seat));
    m_pBankerFlag->set_visible(true);
}

void CGameClientView::SetUserClock(std::uint16_t seat, std::uint16_t seconds, std::uint32_t userData)
{
    if (!IsSeat(seat) || m_pSeatClock == nullptr)
        return;
    m_pSeatClock->SetUserData(userData);
    const CL_Point at = SeatPointPixels(SeatPoint::Timer, seat);
    m_pSeatClock->CenterAt(at.x, at.y);
    m_pSeatClock->ShowTimer(seconds);
    // The seat is remembered so PlaceClocks can put the clock back there after a resize.
    m_wClockSeat = seat;
}

void CGameClientView::SetTrumpColor(std::uint8_t index)
{
    m_cbTrumpColor = index;
    RefreshView();
}

// The seat argument is not used; only the score is kept.
void CGameClientView::SetCallScore(std::uint16_t, std::uint16_t score)
{
    m_wCallScore = score;
    RefreshView();
}

void CGameClientView::AddBottomScore(std::uint16_t points, std::uint8_t multiple)
{
    // The bottom's points times the multiple are added to the non-banker sum: 20 points at 2 with
    // 65 caught gives 105. No repaint is asked.
    m_wCatchTotal = static_cast<std::uint16_t>(points * multiple + NonBankerCatchSum());
}

void CGameClientView::ResetScoreData()
{
    // Only stored values are reset; no widget is hidden and no repaint is asked.
    m_wBankerUser = NoSeat;
    m_wCatchTotal = 0;
    m_wCallScore = NoScore;
    m_cbTrumpColor = NoTrumpColor;
    for (SeatPlayer& seat : m_Seats) {
        seat.catchScore = 0;
        seat.callScore = NoScore;
    }
}

void CGameClientView::ClearAllCards()
{
    // Every seat's hand and played row is cleared, not only the own seat's; missing rows are
    // skipped.
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        if (m_HandCards[seat] != nullptr)
            m_HandCards[seat]->Clear();
        if (m_OutCards[seat] != nullptr)
            m_OutCards[seat]->Clear();
    }
    if (m_pConcealCards != nullptr)
        m_pConcealCards->Clear();
}

void CGameClientView::RefreshView()
{
    if (CL_GUIComponent* root = GetRootComponent())
        root->request_repaint();
}

// The calls below the best one so far are open; with 80 or below there is none left.
void CGameClientView::ShowCallScoreButtons(std::uint8_t hide, std::uint16_t bestCall)
{
    if (!m_bTableBuilt)
        return;
    // A nonzero hide hides the row whatever bestCall is.
    if (hide != 0 || bestCall <= kLowestBid) {
        HideCallScoreRow();
        return;
    }
    for (std::size_t index = 0; index < m_CallScoreButtons.size(); ++index) {
        m_CallScoreButtons[index]->set_visible(true);
        // A button is open only when its value is below bestCall: with bestCall 100, a button
        // worth 95 is enabled and one worth 100 is not, yet both are shown.
        m_CallScoreButtons[index]->set_enabled(table_files::CallScoreButtons[index].value < bestCall);
    }
    CLE_ImageButton* pass = m_Buttons[Index(Button::CallScorePass)];
    // Pass is always open while the row is shown.
    pass->set_visible(true);
    pass->set_enabled(true);
}

void CGameClientView::ShowCallColorButtons(std::uint8_t show)
{
    ShowWidget(m_pCallTrumpFlag, show != 0);
    for (CLE_ImageButton* button : m_CallColorButtons)
        ShowWidget(button, show != 0);
}

void CGameClientView::ShowChangeTableButton(std::uint8_t show)
{
    ShowWidget(GetButton(Button::ChangeTable), show != 0);
    // Showing change-table or sign-next-match hides Start and the other of the two; hiding one
    // shows nothing else.
    if (show != 0) {
        ShowWidget(GetButton(Button::Start), false);
        ShowWidget(GetButton(Button::SignNextMatch), false);
    }
}

void CGameClientView::ShowSignNextMatchButton(std::uint8_t show)
{
    ShowWidget(GetButton(Button::SignNextMatch), show != 0);
    if (show != 0) {
        ShowWidget(GetButton(Button::Start), false);
        ShowWidget(GetButton(Button::ChangeTable), false);
    }
}

void CGameClientView::HideActionButtons()
{
    HideCallScoreRow();
    HideSuitRow();
    // The trustee buttons, QR code and the other single buttons are left as they are.
    for (Button button : {Button::Start, Button::OutCard, Button::Prompt, Button::SendConceal, Button::ChangeTable})
        ShowWidget(GetButton(button), false);
}

void CGameClientView::HideTimersAndPopups()
{
    ShowWidget(m_pSeatClock, false);
    ShowWidget(m_pMatchClock, false);
    for (Screen screen : {Screen::WaitAnimation, Screen::EndDlg, Screen::Prompt})
        ShowScreen(screen, false);
}

void CGameClientView::HideCallScoreRow()
{
    for (CLE_ImageButton* button : m_CallScoreButtons)
        ShowWidget(button, false);
    ShowWidget(GetButton(Button::CallScorePass), false);
}

// The four suit buttons and the trump-call mark beside them.
void CGameClientView::HideSuitRow()
{
    ShowCallColorButtons(0);
}

// A match room, and a room where the system seats the players, keep their table.
void CGameClientView::ResetGameView()
{
    const std::uint16_t serverType = GetServerType();
    // Both kinds of room keep everything ResetTable would hide or clear; an auto-seating room
    // needs both the type and the rule bit.
    if (serverType == MatchRoom || (serverType == AutoSeatRoomType && IsAutoTableRoom()))
        return;
    ResetTable();
}

// Without a kernel the room is an ordinary one.
bool CGameClientView::IsAutoTableRoom()
{
    const ServerAttribute* room = GetKernel() != nullptr ? GetKernel()->GetServerAttribute() : nullptr;
    // The rule is a bit in dwServerRule; a kernel that gives no server attribute also counts as an
    // ordinary room.
    return room != nullptr && (room->dwServerRule & SERVER_RULE_AUTO_TABLE) != 0;
}

// In a room where the system seats the players, the cards, the prompt and the settlement
// stay on the table.
void CGameClientView::ResetTable()
{
    // Read once here, because the early return below depends on it.
    const bool autoTable = IsAutoTableRoom();
    // Call values, the trump colour and the escape marks are not reset here.
    m_wBankerUser = NoSeat;
    m_wCatchTotal = 0;
    m_cbReplayLoaded = 0;
    for (SeatPlayer& seat : m_Seats)
        seat.catchScore = 0;
    m_wClockSeat = NoSeat;
    m_cbPaused = 0;
    HideCallScoreRow();
    for (CLE_ImageButton* button : m_CallColorButtons)
        ShowWidget(button, false);
    for (Button button : {Button::Start, Button::OutCard, Button::Prompt, Button::SendConceal})
        ShowWidget(GetButton(button), false);
    ShowScreen(Screen::HistoryScoreDlg, false);
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        for (SeatFlag flag : {SeatFlag::Ready, SeatFlag::Offline, SeatFlag::CallScorePass})
            ShowWidget(m_SeatFlags[Index(flag)][seat], false);
        ShowScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat), false);
    }
    ShowWidget(m_pBankerFlag, false);
    ShowWidget(m_pCallTrumpFlag, false);
    ShowWidget(m_pSeatClock, false);
    ShowWidget(m_pMatchClock, false);
    ShowScreen(Screen::WaitAnimation, false);
    ShowScreen(Screen::VoiceDlg, false);
    if (autoTable)
        return;
    ShowWidget(GetButton(Button::ChangeTable), false);
    ShowScreen(Screen::Prompt, false);
    ShowScreen(Screen::EndDlg, false);
    for (CLE_GameCards* played : m_OutCards) {
        if (played != nullptr)
            played->Clear();
    }
    // Only the own seat's hand is cleared; other hands keep their cards.
    if (m_HandCards[OwnSeat] != nullptr)
        m_HandCards[OwnSeat]->Clear();
    if (m_pConcealCards != nullptr)
        m_pConcealCards->Clear();
}

void CGameClientView::ClearTable(std::uint8_t hideReadyFlags, std::uint8_t keepMatchWidgets)
{
    m_wCatchTotal = 0;
    m_cbReplayLoaded = 0;
    m_wCallScore = NoScore;
    m_cbTrumpColor = NoTrumpColor;
    for (SeatPlayer& seat : m_Seats)
        seat.catchScore = 0;
    // Resets every seat's call and pass mark and asks for a repaint before the rest is hidden.
    SetUserCallScore(NoSeat, 0);
    m_cbPaused = 0;
    HideCallScoreRow();
    for (CLE_ImageButton* button : m_CallColorButtons)
        ShowWidget(button, false);
    for (Button button : {Button::Start, Button::OutCard, Button::Prompt, Button::SendConceal, Button::StopTrustee})
        ShowWidget(GetButton(button), false);
    // Ready marks stay unless hideReadyFlags is nonzero, so ready players keep their mark between
    // hands.
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        if (hideReadyFlags != 0)
            ShowWidget(m_SeatFlags[Index(SeatFlag::Ready)][seat], false);
        for (SeatFlag flag : {SeatFlag::Escape, SeatFlag::Offline, SeatFlag::CallScorePass})
            ShowWidget(m_SeatFlags[Index(flag)][seat], false);
        ShowScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat), false);
        if (m_OutCards[seat] != nullptr) {
            // Played rows and the own hand are made visible again as they are emptied, whatever
            // hid them before.
            m_OutCards[seat]->set_visible(true);
            m_OutCards[seat]->Clear();
        }
    }
    if (m_HandCards[OwnSeat] != nullptr) {
        m_HandCards[OwnSeat]->set_visible(true);
        m_HandCards[OwnSeat]->Clear();
    }
    ShowWidget(m_pCallTrumpFlag, false);
    if (m_pConcealCards != nullptr)
        m_pConcealCards->Clear();
    ShowWidget(m_pSeatClock, false);
    for (Screen screen : {Screen::WaitAnimation, Screen::VoiceDlg, Screen::EndDlg})
        ShowScreen(screen, false);
    // A nonzero keepMatchWidgets keeps the match clock, prompt, change-table and next-match
    // buttons and the match information shown.
    if (keepMatchWidgets == 0) {
        ShowWidget(m_pMatchClock, false);
        ShowScreen(Screen::Prompt, false);
        ShowWidget(GetButton(Button::ChangeTable), false);
        ShowWidget(GetButton(Button::SignNextMatch), false);
        ShowScreen(Screen::MatchInfoPrompt, false);
    }
    RefreshView();
}

void CGameClientView::StopAllAnimations()
{
    ShowScreen(Screen::TractorAnimation, false);
    // The list owns its transient widgets: each is deleted and the list cleared, so no pointer to
    // a freed widget is left behind.
    for (Transient& transient : m_Transients)
        delete transient.widget;
    m_Transients.clear();
    // The gift animations are only hidden, not freed.
    if (m_pGiftAnimations)
        m_pGiftAnimations->HideAll();
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat)
        ShowScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat), false);
}
