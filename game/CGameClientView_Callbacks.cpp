// The table view: the widgets' callbacks, turned into window messages to the main window.
#include "game/CGameClientView.h"

#include "app/CGameFrameApp.h"
#include "app/CGameFrameDlg.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_InputCodes.h"
#include "cl/CL_PopupMenu.h"
#include "panels/CScreenCapture.h"
#include "view/CLE_SetupDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/GiftAnimations.h"
#include "view/GetCardFaceCell.h"
#include "view/ITableSound.h"
#include "view/TableTextDrawing.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageLoader.h"
#include "widgets/CLE_Placement.h"
#include "widgets/CLE_Timer.h"

namespace {

constexpr const char* MatchRewardFileName = "玛朵_奖状.bmp";

} // namespace

void CGameClientView::OnCallScoreButton(std::uint16_t score)
{
    // Posted messages are queued, so the main window handles the call after this callback has
    // returned.
    PostToMainWindow(WM_CALL_SCORE, score);
}

void CGameClientView::OnCallColorButton(std::uint8_t suit)
{
    PostToMainWindow(WM_CALL_COLOR, suit);
}

void CGameClientView::OnReplayButton(std::uint8_t code)
{
    PostToMainWindow(WM_REPLAY_CONTROL, code);
}

void CGameClientView::PostCommand(std::uint32_t messageCode)
{
    PostToMainWindow(messageCode);
}

void CGameClientView::OnHandSelectChanged(CLE_GameCards* row, unsigned short index, bool selected)
{
    // Sends the card value found at the index rather than the index itself, with 1 for selected
    // and 0 for deselected; a null row sends nothing.
    if (row != nullptr)
        PostToMainWindow(WM_HAND_SELECT, row->GetCard(index), selected ? 1 : 0);
}

void CGameClientView::OnHandRightClick(CLE_GameCards*, int)
{
    PostToMainWindow(WM_HAND_RIGHT_CLICK);
}

// The seat clock ticks and times out; any other clock only times out.
void CGameClientView::OnClockEvent(CLE_Timer* clock)
{
    if (clock == nullptr)
        return;
    const std::uint32_t code = clock == m_pSeatClock ? WM_CLOCK_TICK : WM_MATCH_CLOCK_TIMEOUT;
    // The remaining time goes in wParam and the clock's user data in lParam, so the handler can
    // tell clocks apart.
    PostToMainWindow(code, static_cast<std::uint32_t>(clock->GetRemainTime()), clock->GetUserData());
}

void CGameClientView::OnSignalCardChosen(CLE_GameCards* chosenRow)
{
    PostToMainWindow(WM_SIGNAL_CARD_CHOSEN, reinterpret_cast<std::uintptr_t>(chosenRow));
}

void CGameClientView::OnSetupChanged()
{
    PostToMainWindow(WM_SETUP_CHANGED);
}

void CGameClientView::OnPhraseChosen(int phraseIndex)
{
    PostToMainWindow(WM_PHRASE_CHOSEN, static_cast<std::uint32_t>(phraseIndex));
}

void CGameClientView::OnSeatMenuCall()
{
    // Sent rather than posted, so the handler reads m_dwSeatMenuTarget before the next release
    // clears it.
    SendToMainWindow(WM_CALL_USER, m_dwSeatMenuTarget);
}

void CGameClientView::OnSeatMenuTestSpeed()
{
    SendToMainWindow(WM_TEST_SPEED, m_dwSeatMenuTarget);
}

void CGameClientView::OnSeatMenuFlower()
{
    SendGift(GIFT_FLOWER);
}

void CGameClientView::OnSeatMenuLove()
{
    SendGift(GIFT_LOVE);
}

void CGameClientView::OnSeatMenuThrowEgg()
{
    SendGift(GIFT_THROW_EGG);
}

void CGameClientView::OnSeatMenuFireworks()
{
    SendGift(GIFT_FIREWORKS);
}

// All four gift items share this path: the target user ID goes in wParam and the gift code in
// lParam.
void CGameClientView::SendGift(std::uint32_t gift)
{
    SendToMainWindow(WM_SEND_GIFT, m_dwSeatMenuTarget, gift);
}

// The handler reads the event while it is alive: the message is sent, not posted.
bool CGameClientView::OnTableInputPressed(const CL_InputEvent& event)
{
    SendToMainWindow(WM_TABLE_INPUT_PRESSED, static_cast<std::uint32_t>(event.id),
                     reinterpret_cast<std::intptr_t>(&event));
    return true;
}

bool CGameClientView::OnTableInputReleased(const CL_InputEvent& event)
{
    // Clearing first means that a release which opens no menu leaves no stale target for later
    // menu items.
    m_dwSeatMenuTarget = 0;
    // A release that opens a seat menu is not passed on to the main window.
    if (!OpensSeatMenu(event))
        SendToMainWindow(WM_TABLE_INPUT_RELEASED, static_cast<std::uint32_t>(event.id),
                         reinterpret_cast<std::intptr_t>(&event));
    return true;
}

// A left or right release over another occupied seat's face opens its menu.
bool CGameClientView::OpensSeatMenu(const CL_InputEvent& event)
{
    const bool button = event.is_pointer() && (event.id == CL_MOUSE_LEFT || event.id == CL_MOUSE_RIGHT);
    if (!button || m_pSeatMenu == nullptr)
        return false;
    // Only seats 0, 1 and 3 are checked, so a release over seat 2's face never opens a menu here.
    for (std::uint16_t seat : {0, 1, 3}) {
        IClientUserItem* user = GetUserItem(seat);
        if (user == nullptr || !m_SeatFaceRects[seat].contains(event.mouse_pos))
            continue;
        CL_Point at = event.mouse_pos;
        // The right seat's menu opens to the left of the pointer, inside the table.
        if (seat == 3)
            at.x -= m_pSeatMenu->get_preferred_width();
        m_dwSeatMenuTarget = user->GetUserID();
        // The menu is placed in screen coordinates, converted from the root component's
        // coordinates.
        m_pSeatMenu->start(GetRootComponent(), GetRootComponent()->component_to_screen_coords(at));
        return true;
    }
    return false;
}

bool CGameClientView::OnTableDoubleClick(const CL_InputEvent& event)
{
    // Only a left double-click with own hand present calls ShootAllCard(false) on that hand; true
    // is returned either way.
    if (event.is_pointer() && event.id == CL_MOUSE_LEFT && m_HandCards[OwnSeat] != nullptr)
        m_HandCards[OwnSeat]->ShootAllCard(false);
    return true;
}

void CGameClientView::OnToggleVoiceDlg()
{
    // Toggles against the current visibility; nothing happens while no phrase dialog is attached.
    if (CLE_SndDlg* dialog = GetPhraseDialog())
        dialog->ShowDialog(!dialog->is_visible());
}

void CGameClientView::OnToggleQrCodeDlg()
{
    if (CL_GUIComponent* dialog = GetScreen(Screen::QrCodeDlg))
        dialog->set_visible(!dialog->is_visible());
}

void CGameClientView::OnEndDlgMoved()
{
    RefreshView();
}

void CGameClientView::SetSound(ITableSound* sound)
{
    // Only dialogs attached at this moment get the sound; a dialog attached later is not updated
    // by this call.
    m_pSound = sound;
    if (CLE_SndDlg* phrases = GetPhraseDialog())
        phrases->SetSound(sound);
    if (CLE_SetupDlg* options = GetSetupDlg())
        options->SetSound(sound);
}

void CGameClientView::OnShareMatchReward(const QImage& picture)
{
    // Copies the picture first, then asks where to save it, offering MatchRewardFileName and this
    // view's window as parent.
    CScreenCapture::CopyToClipboard(picture);
    CScreenCapture::AskAndSaveBitmap(picture, MatchRewardFileName, GetHwnd());
}

void CGameClientView::OnAniFrameFinished(CL_GUIComponent* animation)
{
    ShowWidget(animation, false);
}

platform::MessagePort* CGameClientView::MainWindow() const
{
    // An explicitly set message target wins; otherwise the app's main dialog is used, and only
    // while its window is alive.
    if (m_pMessageTarget != nullptr)
        return m_pMessageTarget;
    CGameFrameApp* app = CGameFrameApp::GetApp();
    CGameFrameDlg* dialog = app != nullptr ? app->GetMainDialog() : nullptr;
    return dialog != nullptr && dialog->IsWindowAlive() ? &dialog->GetMessagePort() : nullptr;
}

void CGameClientView::PostToMainWindow(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    // With no main window the message is dropped silently; SendToMainWindow follows the same rule.
    if (platform::MessagePort* window = MainWindow())
        window->PostMessage(code, wParam, lParam);
}

void CGameClientView::SendToMainWindow(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (platform::MessagePort* window = MainWindow())
        window->SendMessage(code, wParam, lParam);
}
