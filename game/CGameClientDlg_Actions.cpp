// The game dialog: the player's actions on the table, as the view's window messages bring them.
#include "game/CGameClientDlg.h"

#include "app/CGameFrameApp.h"
#include "cl/CL_InputCodes.h"
#include "cl/CL_InputEvent.h"
#include "game/CGameClientDlg_Shared.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_GameCards.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace game_dialog;

namespace {

// Delay in milliseconds given to SetTimer for TimerShowConceal once OnShowConceal shows the bottom
// cards, so 3000 is three seconds.
constexpr int ShowConcealMs = 3000;
// Delay in milliseconds given to SetTimer for TimerLastTurn once OnLastTurn lays out the previous
// trick.
constexpr int LastTurnMs = 2000;
// Compared with the raw input id in IsCloseKey: Q counts as the close key only while Alt is held.
constexpr int KeyQ = 'Q';
// In OnTableInputReleased, releasing this key opens a replay file, but only while the game status
// is StatusFree.
constexpr int KeyOpenReplay = '8';

} // namespace

// Routes each view message to its handler. Most codes return 0. The two table-input codes always
// return 1, whether or not the input meant anything. Call, gift, replay and history codes return
// their handler's result, and unknown codes go to the base dialog.
std::intptr_t CGameClientDlg::OnUserMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (code) {
    case WM_START_GAME:
        OnStartGame();
        return 0;
    case WM_OUT_CARD:
        OnOutCard();
        return 0;
    case WM_OUT_PROMPT:
        OnOutPrompt();
        return 0;
    case WM_SHOW_CONCEAL:
        OnShowConceal();
        return 0;
    case WM_SEND_CONCEAL:
        OnSendConceal();
        return 0;
    case WM_TRUSTEE:
        OnTrustee();
        return 0;
    case WM_STOP_TRUSTEE:
        OnStopTrustee();
        return 0;
    case WM_LAST_TURN:
        OnLastTurn();
        return 0;
    case WM_CALL_COLOR:
        OnCallColor(wParam);
        return 0;
    case WM_CALL_SCORE:
        OnCallScore(wParam);
        return 0;
    case WM_HAND_SELECT:
        // wParam carries the card byte, and a nonzero lParam means the card was raised rather than
        // lowered.
        OnHandSelect(static_cast<CardByte>(wParam), lParam != 0);
        return 0;
    case WM_HAND_RIGHT_CLICK:
        OnHandRightClick();
        return 0;
    case WM_CLOCK_TICK:
        OnClockTick(static_cast<std::int32_t>(wParam));
        return 0;
    case WM_MATCH_CLOCK_TIMEOUT:
        OnMatchClockTimeout();
        return 0;
    case WM_MATCH_DETAILS:
        OnMatchDetails();
        return 0;
    case WM_RANK_QUERY:
        OnRankQuery();
        return 0;
    case WM_SIGN_NEXT_MATCH:
        OnSignNextMatch();
        return 0;
    case WM_MATCH_SIGNUP_COUNT:
        OnMatchSignupCount();
        return 0;
    case WM_END_DLG_CLOSED:
        OnEndDlgClosed();
        return 0;
    case WM_CALL_USER:
        // Returns 1 only when a hurry message was sent for the chair whose user has this id.
        return HurryUser(static_cast<std::uint32_t>(wParam)) ? 1 : 0;
    case WM_TEST_SPEED:
        // A zero wParam starts no speed test.
        if (wParam != 0 && Kernel() != nullptr)
            Kernel()->TestNetSpeed(static_cast<std::uint32_t>(wParam));
        return 0;
    case WM_SEND_GIFT:
        return OnSendGift(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam));
    case WM_CHANGE_TABLE:
        OnChangeTable();
        return 0;
    case WM_TABLE_INPUT_PRESSED:
        OnTableInputPressed(wParam, lParam);
        return 1;
    case WM_TABLE_INPUT_RELEASED:
        OnTableInputReleased(wParam, lParam);
        return 1;
    case WM_REPLAY_CONTROL:
        return OnReplayControl(wParam);
    case WM_REPLAY:
        OnReplay();
        return 0;
    case WM_HISTORY_SCORE:
        return OnHistoryScore();
    case WM_SIGNAL_CARD:
        OnSignalCard();
        return 0;
    case WM_SETUP_CHANGED:
        OnSetupChanged();
        return 0;
    case WM_SIGNAL_CARD_CHOSEN:
        OnSignalCardChosen(wParam);
        return 0;
    case WM_PHRASE_CHOSEN:
        // wParam is narrowed to 32 bits before widening, so a negative index sent in the low half
        // stays negative. For example, 0xFFFFFFFF becomes -1, which OnPhraseChosen rejects.
        OnPhraseChosen(static_cast<std::intptr_t>(static_cast<std::int32_t>(wParam)));
        return 0;
    default:
        return CGameFrameDlg::OnUserMessage(code, wParam, lParam);
    }
}

// Only while StartBtn offers it: a second click, or a click after the hand began, does nothing.
void CGameClientDlg::OnStartGame()
{
    // The Start button is still shown only before the ready message goes out, which is why the
    // second guard makes repeat clicks harmless.
    if (GetGameStatus() != StatusFree || !IsShown(Button::Start))
        return;
    // The previous hand's data, table and seat clock are cleared before the server is told this
    // player is ready.
    ClearHandData();
    m_GameClientView.ClearTable(false, false);
    HideSeatClock();
    SendUserReady(nullptr, 0);
    PlayGameSound("GAME_START.wav");
}

// Only where the system seats the players.
void CGameClientDlg::OnChangeTable()
{
    if (!IsAutoTableRoom())
        return;
    // The button is hidden and disabled at once, so the request cannot be sent twice.
    SetButton(Button::ChangeTable, false, false);
    if (CL_GUIComponent* clock = MatchClock())
        clock->set_visible(false);
    if (Kernel() != nullptr)
        Kernel()->RequestChangeTable();
    ShowTablePrompt("正在为你配桌,请稍候……", -1);
    ContinueMatchAfterHand();
}

// The cards sent are the selection as read, in ascending byte order.
void CGameClientDlg::OnOutCard()
{
    if (!IsShownAndEnabled(Button::OutCard) || !IsOwnTurn())
        return;
    const std::uint16_t own = OwnChair();
    // When this player leads, the other seats still show the last trick, so their rows are emptied
    // first. This happens even if nothing turns out to be raised.
    if (m_State.trickLeader == own)
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            if (chair != own)
                ShowTrickRow(chair, {});
    std::vector<CardByte> selection = RaisedOwnCards();
    // With nothing raised, nothing is sent and the buttons stay as they were.
    if (selection.empty())
        return;
    // The play type is analysed on the selection as read, before sorting. The message then carries
    // the sorted cards.
    const std::uint8_t type = m_GameLogic.AnalyseCards(selection.data(), selection.size());
    std::sort(selection.begin(), selection.end());
    SendGameMessage(ClientOutCard{.playType = type, .cards = selection});
    // The played cards leave the own row and appear in its trick row without waiting for the
    // server's answer. Both play buttons are then disabled until the next turn.
    if (CLE_GameCard_SS* row = OwnRow())
        row->RemoveShootCards();
    ShowTrickRow(own, selection);
    SetButton(Button::OutCard, false, false);
    SetButton(Button::Prompt, false, false);
    HideSeatClock();
}

// Raises exactly the cards the rules propose for the own turn.
bool CGameClientDlg::RaiseProposal()
{
    const std::uint16_t own = OwnChair();
    // A chair outside the table, for example while not seated, proposes nothing.
    if (own >= kGameChairCount)
        return false;
    const std::vector<CardByte> led = LedCards();
    OutCardResult proposal{};
    // The search works from the own hand as held and the cards led in the current trick.
    m_GameLogic.SearchOutCards(m_State.handCards[own].data(), m_State.handCounts[own], led.data(), led.size(),
                               proposal);
    // No legal proposal leaves the current selection untouched.
    if (proposal.cardCount == 0)
        return false;
    if (CLE_GameCard_SS* row = OwnRow()) {
        // Every card is lowered first, so only the proposed cards end up raised.
        row->ShootAllCard(false);
        row->ShootCards(proposal.cards, proposal.cardCount);
    }
    return true;
}

void CGameClientDlg::OnOutPrompt()
{
    if (!IsOwnTurn() || GetGameStatus() != StatusPlay)
        return;
    // Whether or not a proposal was found, the Out Card button is then set by checking whatever is
    // raised now.
    RaiseProposal();
    EnableButton(Button::OutCard, VerifyOutCard());
}

void CGameClientDlg::OnShowConceal()
{
    if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards())
        bottom->set_visible(true);
    SetTimer(TimerShowConceal, ShowConcealMs);
}

// Buries the raised cards once, by their positions in the hand as the server dealt it. A
// card that has no free position left sends nothing.
void CGameClientDlg::OnSendConceal()
{
    // The concealSent flag blocks a second burial after a send has succeeded.
    if (GetGameStatus() != StatusSendConceal || !IsShown(Button::SendConceal) || !IsOwnTurn() ||
        m_State.concealSent)
        return;
    const std::vector<CardByte> selection = RaisedOwnCards();
    // The number of raised cards must equal the bottom-card count exactly, or nothing is sent.
    if (selection.size() != m_GameLogic.GetBottomCardCount())
        return;
    const std::uint16_t own = OwnChair();
    // The count is capped at the row capacity, so a position can never index past the taken array.
    const std::uint16_t held = std::min<std::uint16_t>(m_State.serverHandCounts[own], kCardRowCapacity);
    // The taken array marks positions already used, so duplicate card bytes map to different
    // positions. If the same byte sits at positions 3 and 9, the first copy takes 3 and the second
    // skips to 9.
    std::array<bool, kCardRowCapacity> taken{};
    ClientSendConceal message;
    for (CardByte card : selection) {
        std::uint16_t position = 0;
        while (position < held && (taken[position] || m_State.serverHandCards[own][position] != card))
            ++position;
        // If a card matches no free position, the method returns without sending. concealSent
        // stays false, so a later try is still allowed.
        if (position == held)
            return;
        taken[position] = true;
        message.handPositions.push_back(static_cast<std::uint8_t>(position));
    }
    // concealSent takes the send result, so a failed send can be retried.
    m_State.concealSent = SendGameMessage(message);
}

void CGameClientDlg::OnTrustee()
{
    // Watchers cannot ask for trustee play.
    if (IsWatching())
        return;
    SendGameMessage(ClientTrustee{.trustee = 1});
    // During play, the current turn is handled by AutoOutCard straight away.
    if (GetGameStatus() == StatusPlay)
        AutoOutCard();
}

void CGameClientDlg::OnStopTrustee()
{
    if (!IsWatching())
        SendGameMessage(ClientTrustee{.trustee = 0});
}

void CGameClientDlg::OnLastTurn()
{
    // Each chair's row shows that chair's cards from the previous trick.
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        ShowTrickRow(chair, {m_State.lastTrickCards[chair].data(), m_State.lastTrickCounts[chair]});
    SetTimer(TimerLastTurn, LastTurnMs);
}

// The banker names trump once, while the suit buttons are offered.
void CGameClientDlg::OnCallColor(std::uintptr_t wParam)
{
    // Only bits 4 to 7 of wParam carry the suit, and the low nibble is dropped. For example, 0x12
    // and 0x1F both give 0x10.
    const auto color = static_cast<std::uint16_t>(wParam & 0xF0);
    // This range check relies on the suit constants running numerically from diamonds to spades.
    if (color < CGameLogic::kColorDiamonds || color > CGameLogic::kColorSpades)
        return;
    // Only the seated banker may call, and only while the suit buttons are on screen.
    if (GetGameStatus() != StatusCallColor || IsWatching() || OwnChair() != m_State.bankerUser ||
        !AreSuitButtonsShown())
        return;
    // The suit buttons are hidden only when the message was actually sent.
    if (SendGameMessage(ClientCallColor{.trumpColor = color}))
        m_GameClientView.ShowCallColorButtons(false);
}

// A bid only on the own turn of the bidding.
void CGameClientDlg::OnCallScore(std::uintptr_t score)
{
    // The bid must be a pass or lie within the lowest-to-highest range. This is checked before the
    // game state.
    if (score != kPassBid && (score < kLowestBid || score > kHighestBid))
        return;
    if (GetGameStatus() != StatusCallScore || !IsOwnTurn())
        return;
    if (SendGameMessage(ClientCallScore{.score = static_cast<std::uint16_t>(score)}))
        m_GameClientView.ShowCallScoreButtons(true, 0);
}

void CGameClientDlg::OnHandSelect(CardByte card, bool selected)
{
    // Outside the own turn, a selection change neither updates any button nor reaches the server.
    if (!IsOwnTurn())
        return;
    // Whichever action button is on screen decides which check enables it.
    if (IsShown(Button::OutCard))
        EnableButton(Button::OutCard, VerifyOutCard());
    else if (IsShown(Button::SendConceal))
        EnableButton(Button::SendConceal, VerifySendConceal());
    // Every selection change on the own turn is sent to the server, whether or not the selection
    // is valid.
    SendGameMessage(ClientSelectCard{.selected = static_cast<std::uint8_t>(selected ? 1 : 0), .card = card});
}

void CGameClientDlg::OnHandRightClick()
{
    // During burial, a right click lowers every card. During play, when Out Card is available, it
    // plays the raised cards.
    if (GetGameStatus() == StatusSendConceal && IsShown(Button::SendConceal)) {
        if (CLE_GameCard_SS* row = OwnRow())
            row->ShootAllCard(false);
        // Lowering the cards all at once tells no selection change: the button is checked here.
        EnableButton(Button::SendConceal, VerifySendConceal());
    } else if (GetGameStatus() == StatusPlay && IsShownAndEnabled(Button::OutCard)) {
        OnOutCard();
    }
}

// Alt+Q is the close button's request, made once a stroke whether its press, its release
// or both reach the table. The press makes it; a release after its press adds nothing,
// and a press whose release went to the leave question leaves the next press free.
void CGameClientDlg::OnTableInputPressed(std::uintptr_t inputId, std::intptr_t event)
{
    if (!IsCloseKey(inputId, event))
        return;
    // The flag is set before OnCloseCommand runs, so the matching release does not ask a second
    // time.
    m_bCloseKeyPressed = true;
    OnCloseCommand();
}

void CGameClientDlg::OnTableInputReleased(std::uintptr_t inputId, std::intptr_t event)
{
    if (IsCloseKey(inputId, event)) {
        // std::exchange clears the flag and returns its old value. A release whose press never
        // reached the table still asks once.
        if (!std::exchange(m_bCloseKeyPressed, false))
            OnCloseCommand();
        return;
    }
    // Other released inputs act here: the right mouse button, the arrow keys only while a replay
    // is loaded, Escape, and the replay key.
    if (inputId == CL_MOUSE_RIGHT)
        OnHandRightClick();
    else if (inputId == CL_KEY_LEFT && m_GameClientView.IsReplayLoaded())
        m_ReplayPlayer.StepBack();
    else if (inputId == CL_KEY_RIGHT && m_GameClientView.IsReplayLoaded())
        StepReplayForward();
    else if (inputId == CL_KEY_ESCAPE)
        EndInGameReplay();
    else if (inputId == KeyOpenReplay && GetGameStatus() == StatusFree)
        m_ReplayPlayer.OpenFile();
}

// Stepping past the last record of a replay shown in play ends it.
void CGameClientDlg::StepReplayForward()
{
    // During an in-game replay, a forward step at the end closes the replay instead of stepping.
    if (m_bInGameReplay && m_ReplayPlayer.IsAtEnd())
        EndInGameReplay();
    else
        m_ReplayPlayer.StepForward();
}

bool CGameClientDlg::IsCloseKey(std::uintptr_t inputId, std::intptr_t event)
{
    // lParam carries a pointer to the CL_InputEvent. A null event is never the close key.
    const auto* input = reinterpret_cast<const CL_InputEvent*>(event);
    return inputId == KeyQ && input != nullptr && input->alt;
}

bool CGameClientDlg::HurryUser(std::uint32_t userId)
{
    // The first chair whose user has the id gets the hurry message. An id matching no seated user
    // sends nothing.
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        IClientUserItem* user = GetUserItemByChair(chair);
        if (user != nullptr && user->GetUserID() == userId)
            return SendGameMessage(ClientHurry{.chair = chair});
    }
    return false;
}

bool CGameClientDlg::VerifyOutCard()
{
    if (GetGameStatus() != StatusPlay || !IsShown(Button::OutCard))
        return false;
    // A sorted copy of the raised cards is checked, matching the sorted order OnOutCard sends.
    const std::vector<CardByte> selection = SortedCards(RaisedOwnCards());
    if (selection.empty())
        return false;
    const std::uint16_t own = OwnChair();
    if (own >= kGameChairCount)
        return false;
    // When leading, or when no valid leader is recorded, any recognised play type is accepted.
    // Otherwise the selection must follow the led cards given the own hand.
    if (own == m_State.trickLeader || m_State.trickLeader >= kGameChairCount)
        return m_GameLogic.AnalyseCards(selection.data(), selection.size()) != CGameLogic::kPlayInvalid;
    const std::vector<CardByte> led = SortedCards(TrickOf(m_State.trickLeader));
    return m_GameLogic.CheckFollowCards(selection.data(), selection.size(), led.data(), led.size(),
                                        m_State.handCards[own].data(), m_State.handCounts[own]);
}

bool CGameClientDlg::VerifySendConceal()
{
    // These are the same conditions OnSendConceal checks first, except concealSent and the
    // matching of cards to hand positions.
    return GetGameStatus() == StatusSendConceal && IsShown(Button::SendConceal) && IsOwnTurn() &&
           RaisedOwnCards().size() == m_GameLogic.GetBottomCardCount();
}
