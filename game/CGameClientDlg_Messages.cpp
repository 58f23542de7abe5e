// The game dialog: the game messages, from the dispatcher to the handlers of the hand's phases
// (the settlement and the scene have files of their own).
#include "game/CGameClientDlg.h"

#include "core/GameMessageRefusal.h"
#include "core/ReplayRecordWriter.h"
#include "game/CGameClientDlg_Shared.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CTableModeFlags.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_GameCards.h"

#include <QDateTime>

#include <algorithm>

using namespace game_dialog;

namespace {

// Period of the deal animation timer started in OnSubSendCard.
constexpr int DealTickMs = 30;
// Delay before the finished trick is cleared; OnSubOutCard stops this timer when the next card
// arrives first.
constexpr int ClearTrickMs = 1500;
// Paired with PauseGameMessages in OnSubRefereePenalty; game messages stay held until this timer
// fires.
constexpr int RefereePenaltyMs = 3000;

} // namespace

// A message the dialog does not use, or one whose body is short or out of range, is
// answered true and dropped.
bool CGameClientDlg::OnGameMessage(std::uint16_t subCmd, const void* data, std::uint16_t size)
{
    // A sub-command with no handler in the current phase is answered true, so a message for the
    // wrong phase is dropped quietly.
    const MessageHandler handler = HandlerOf(subCmd);
    if (handler == nullptr)
        return true;
    try {
        // A handler's own return value is passed on; OnSubCallScore and OnSubSignalCards can
        // return false.
        return (this->*handler)(data, size);
    } catch (...) {
        // Whatever a handler or the code it reaches throws drops the message.
        return true;
    }
}

CGameClientDlg::MessageHandler CGameClientDlg::HandlerOf(std::uint16_t subCmd) const
{
    // Before the first scene only the session key and table flags are handled. After it only the
    // hand's messages are, so each of the two groups is dropped in the other phase.
    return m_State.sceneReceived ? HandlerAfterScene(subCmd) : HandlerBeforeScene(subCmd);
}

CGameClientDlg::MessageHandler CGameClientDlg::HandlerBeforeScene(std::uint16_t subCmd)
{
    switch (subCmd) {
    case SUB_S_SESSION_KEY:
        return &CGameClientDlg::OnSubSessionKey;
    case SUB_S_TABLE_FLAGS:
        return &CGameClientDlg::OnSubTableFlags;
    default:
        return nullptr;
    }
}

CGameClientDlg::MessageHandler CGameClientDlg::HandlerAfterScene(std::uint16_t subCmd)
{
    switch (subCmd) {
    case SUB_S_GAME_START:
        return &CGameClientDlg::OnSubGameStart;
    case SUB_S_SEND_CARD:
        return &CGameClientDlg::OnSubSendCard;
    case SUB_S_CALL_SCORE:
        return &CGameClientDlg::OnSubCallScore;
    case SUB_S_TRUMP_COLOR:
        return &CGameClientDlg::OnSubTrumpColor;
    case SUB_S_BANKER_BOTTOM:
        return &CGameClientDlg::OnSubBankerBottom;
    case SUB_S_GAME_PLAY:
        return &CGameClientDlg::OnSubGamePlay;
    case SUB_S_OUT_CARD:
        return &CGameClientDlg::OnSubOutCard;
    case SUB_S_GAME_END:
        return &CGameClientDlg::OnSubGameEnd;
    case SUB_S_TRUSTEE:
        return &CGameClientDlg::OnSubTrustee;
    case SUB_S_TRICK_END:
        return &CGameClientDlg::OnSubTrickEnd;
    case SUB_S_SIGNAL_CARD:
        return &CGameClientDlg::OnSubSignalCards;
    case SUB_S_CARD_MARK:
        return &CGameClientDlg::OnSubCardMark;
    case SUB_S_BANKER_INFO:
        return &CGameClientDlg::OnSubBankerInfo;
    case SUB_S_HURRY:
        return &CGameClientDlg::OnSubHurry;
    case SUB_S_REFEREE_PENALTY:
        return &CGameClientDlg::OnSubRefereePenalty;
    case SUB_S_GAME_PAUSE:
        return &CGameClientDlg::OnSubGamePause;
    case SUB_S_GAME_CONTINUE:
        return &CGameClientDlg::OnSubGameContinue;
    default:
        return nullptr;
    }
}

// A hand starts: the table is cleared unless the player's own StartBtn already did, and
// nothing of a replay that was loaded meanwhile stays with the live hand.
bool CGameClientDlg::OnSubGameStart(const void* data, std::uint16_t size)
{
    // ReadBody's refusal of a short or invalid body propagates to OnGameMessage, which drops the
    // message before any state changes.
    const auto message = ReadBody<ServerGameStart>(data, size);
    // Reseeds the generator that OnSubHurry uses to pick its phrase.
    std::srand(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
    // A replay shown meanwhile leaves its cards: the table is cleared of them.
    const bool replayShown = m_bInGameReplay;
    LeaveReplayLayout();
    // Without manual start, for a watcher, or after a replay, the hand data and table are cleared
    // here. Otherwise the StartBtn press already cleared them, and only the ready flags, auto-play
    // and the start button are reset.
    if (IsWatching() || !m_State.manualStart || replayShown) {
        ClearHandData();
        m_GameClientView.ClearTable(true, false);
    } else {
        HideSeatFlags(SeatFlag::Ready);
        m_State.autoPlay = false;
        SetButton(Button::Start, false, false);
    }
    SetButton(Button::Trustee, true, !IsWatching());
    SetButton(Button::StopTrustee, false, false);
    EnableButton(Button::Voice, !IsWatching());
    m_GameClientView.SetHandRunning(true);
    // The first bidder's turn: its call-score buttons come with the deal's last card.
    m_State.firstBidder = message.firstBidder;
    m_State.currentUser = message.firstBidder;
    SetGameStatus(StatusCallScore);
    // kNoChair takes the banker marker and every shown bid off the table for the new hand.
    m_GameClientView.SetBankerUser(kNoChair);
    m_GameClientView.SetUserCallScore(kNoChair, 0);
    HideSeatFlags(SeatFlag::CallScorePass);
    ActivateFrame();
    m_GameClientView.SetReplayLoaded(false);
    // The recording is opened before the deal, so the deal, bids and plays that follow are added
    // to it.
    StartReplayRecording(message.firstBidder);
    m_GameClientView.RefreshView();
    return true;
}

// A watcher who may not see the cards is sent no cards: the body is not read at all.
bool CGameClientDlg::OnSubSendCard(const void* data, std::uint16_t size)
{
    // When the body is not read, every seat is assumed to hold the standard dealt count.
    std::uint16_t dealt = kDealtCardCount;
    const std::uint16_t own = OwnChair();
    if (OwnCardsVisible()) {
        const auto message = ReadBody<ServerSendCard>(data, size);
        // An own chair out of range stores no cards, but the message's card count is still used
        // for every seat.
        if (own < kGameChairCount) {
            // The whole card array goes into handCards, but only cardCount cards go into the
            // server copy, which keeps the server's order for the replay.
            std::copy(message.cards.begin(), message.cards.end(), m_State.handCards[own].begin());
            std::copy_n(message.cards.begin(), message.cardCount, m_State.serverHandCards[own].begin());
            m_State.serverHandCounts[own] = message.cardCount;
        }
        dealt = message.cardCount;
    }
    // Every seat holds what was dealt; the animation counts the own seat up again.
    m_State.handCounts.fill(dealt);
    // The animation starts from step 0 and advances on each DealTickMs tick.
    m_State.dealStep = 0;
    SetTimer(TimerDealCards, DealTickMs);
    // The cards as dealt, in the server's order: the deal animation has shown none yet.
    ReplayRecordWriter::Deal deal{};
    // The record holds the own hand only; the other seats keep their empty defaults.
    if (own < kGameChairCount)
        deal.hands[own] = {m_State.serverHandCards[own].data(), m_State.serverHandCounts[own]};
    AppendReplayRecord(ReplayRecordWriter::SendCard(deal));
    m_GameClientView.RefreshView();
    return true;
}

// A bid from no chair carries nothing to show.
bool CGameClientDlg::OnSubCallScore(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerCallScore>(data, size);
    if (message.callChair == kNoChair)
        return false;
    m_State.currentUser = message.nextChair;
    // Only calls within the bid range replace the best bid; anything else, such as a pass, is only
    // shown at the seat.
    if (message.score >= kLowestBid && message.score <= kHighestBid) {
        m_State.bestBid = message.score;
        m_State.bestBidder = message.callChair;
    }
    m_GameClientView.SetUserCallScore(ChairToViewSeat(message.callChair), message.score);
    // The first argument is true when the turn is not the own chair's.
    if (!IsWatching())
        m_GameClientView.ShowCallScoreButtons(m_State.currentUser != OwnChair(), m_State.bestBid);
    SetGameClock(m_State.currentUser, m_State.timeLimits.callScore);
    // No next bidder means bidding is over. A standing bid becomes the hand's score; otherwise the
    // passed-deal count grows.
    if (m_State.currentUser == kNoChair) {
        if (m_State.bestBid != GameDialogState::kNoBid) {
            m_GameClientView.SetCallScore(kNoChair, m_State.bestBid);
        } else if (++m_State.passedDeals >= kPassedDealsForForcedBanker) {
            ShowPrompt("3局无人叫分,首家打120分", -1);
            m_State.bestBidder = m_State.firstBidder;
            m_State.bestBid = kHighestBid;
            m_GameClientView.SetCallScore(kNoChair, kHighestBid);
        } else {
            ShowPrompt("无人叫分,重新开始发牌", -1);
        }
    }
    // FinishDeal runs after every bid, including the first, so the bids do not wait for the deal
    // animation to end.
    FinishDeal();
    if (IsSoundOn())
        m_GameClientView.PlayCallScoreSound(message.score);
    AppendReplayRecord(ReplayRecordWriter::CallScore(message.callChair, message.score));
    m_GameClientView.RefreshView();
    return true;
}

// The banker takes the bottom. A hand that would hold more than the table's 60 cards is
// refused whole.
bool CGameClientDlg::OnSubBankerBottom(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerBankerBottom>(data, size);
    const std::uint16_t banker = message.banker;
    const bool visible = banker == OwnChair() && OwnCardsVisible();
    // The added count is the real bottom only when the banker is the own visible seat; for other
    // seats the logic's bottom count is used.
    const auto added = static_cast<std::uint16_t>(visible ? message.bottomCards.size()
                                                          : m_GameLogic.GetBottomCardCount());
    // Both counts are checked before any state is touched, so a refused message leaves the hand
    // exactly as it was.
    GameMessageRefusal::CheckCount(m_State.handCounts[banker] + added, kCardRowCapacity);
    if (visible)
        GameMessageRefusal::CheckCount(m_State.serverHandCounts[banker] + added, kCardRowCapacity);
    m_State.passedDeals = 0;
    m_State.bankerUser = banker;
    m_State.currentUser = banker;
    // The bottom is emptied first, so a bottom shorter than the array leaves no old cards behind.
    m_State.bottomCards = {};
    std::copy(message.bottomCards.begin(), message.bottomCards.end(), m_State.bottomCards.begin());
    m_State.bottomCount = static_cast<std::uint16_t>(message.bottomCards.size());
    if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards())
        bottom->set_visible(false);
    m_GameClientView.SetBankerUser(ChairToViewSeat(banker));
    m_GameClientView.SetUserCallScore(kNoChair, 0);
    HideSeatFlags(SeatFlag::CallScorePass);
    if (visible) {
        std::uint16_t& count = m_State.handCounts[banker];
        std::uint16_t& serverCount = m_State.serverHandCounts[banker];
        // The bottom cards are added after the current cards in both copies.
        std::copy(message.bottomCards.begin(), message.bottomCards.end(), m_State.handCards[banker].begin() + count);
        std::copy(message.bottomCards.begin(), message.bottomCards.end(),
                  m_State.serverHandCards[banker].begin() + serverCount);
        count = static_cast<std::uint16_t>(count + added);
        serverCount = static_cast<std::uint16_t>(serverCount + added);
        // Only the displayed hand is sorted; the server copy keeps its order.
        m_GameLogic.SortCards(m_State.handCards[banker].data(), count);
        ShowHandRow(banker);
        if (!IsWatching())
            if (CLE_GameCard_SS* row = OwnRow())
                row->ShootCards(message.bottomCards.data(), added);
    } else {
        // An unseen banker hand grows by count only.
        m_State.handCounts[banker] = static_cast<std::uint16_t>(m_State.handCounts[banker] + added);
        ShowHandRow(banker);
    }
    if (!IsWatching() && OwnChair() == banker)
        m_GameClientView.ShowCallColorButtons(true);
    ShowPrompt("等待庄家叫主", -1);
    SetGameClock(banker, m_State.timeLimits.chooseTrump);
    SetGameStatus(StatusCallColor);
    AppendReplayRecord(ReplayRecordWriter::BankerBottom(banker, message.bottomCards));
    m_GameClientView.RefreshView();
    return true;
}

bool CGameClientDlg::OnSubTrumpColor(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerTrumpColor>(data, size);
    m_State.trumpColor = message.trumpColor;
    m_GameLogic.SetTrumpColor(message.trumpColor);
    // The colour's high nibble minus one is the view's index, so 0x30 shows as 2.
    m_GameClientView.SetTrumpColor(static_cast<std::uint8_t>((message.trumpColor >> 4) - 1));
    SortOwnHand();
    const bool ownBanker = !IsWatching() && OwnChair() == m_State.bankerUser;
    if (ownBanker) {
        m_GameClientView.ShowCallColorButtons(false);
        // The bury button is shown disabled here. It is enabled below by VerifySendConceal, which
        // runs only after the status has become StatusSendConceal.
        SetButton(Button::SendConceal, true, false);
    }
    SetGameClock(m_State.bankerUser, m_State.timeLimits.bury);
    ShowPrompt("等待庄家扣底", m_State.timeLimits.bury);
    if (!IsWatching())
        if (CLE_GameCard_SS* row = OwnRow())
            row->SetPositively(true);
    SetGameStatus(StatusSendConceal);
    if (ownBanker)
        SetButton(Button::SendConceal, true, VerifySendConceal());
    AppendReplayRecord(ReplayRecordWriter::TrumpColor(message.trumpColor));
    m_GameClientView.RefreshView();
    return true;
}

// Burying is over; the banker leads the first trick.
bool CGameClientDlg::OnSubGamePlay(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerGamePlay>(data, size);
    const std::uint16_t banker = m_State.bankerUser;
    // The bottom now holds the buried cards in place of the ones picked up.
    m_State.bottomCards = {};
    std::copy(message.buriedCards.begin(), message.buriedCards.end(), m_State.bottomCards.begin());
    m_State.bottomCount = static_cast<std::uint16_t>(message.buriedCards.size());
    m_State.trickLeader = banker;
    m_State.concealSent = false;
    HideSeatClock();
    if (banker < kGameChairCount && BankerCardsVisible()) {
        // The buried cards are taken out of the visible banker hand, and then the server copy is
        // replaced with the hand that is left.
        if (RemoveFromHand(banker, message.buriedCards))
            ShowHandRow(banker);
        std::copy(m_State.handCards[banker].begin(), m_State.handCards[banker].end(),
                  m_State.serverHandCards[banker].begin());
        m_State.serverHandCounts[banker] = m_State.handCounts[banker];
        if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards())
            bottom->SetCardData(message.buriedCards.data(), m_State.bottomCount);
        OnShowConceal();
        if (!IsWatching())
            SetButton(Button::SendConceal, false, false);
        EnableButton(Button::ShowConceal, true);
    } else if (banker < kGameChairCount) {
        // An unseen banker loses the bottom card count.
        SubtractFromCount(banker, m_GameLogic.GetBottomCardCount());
        ShowHandRow(banker);
    }
    if (OwnCardsVisible())
        SortOwnHand();
    PlayGameSound("Dispatchcard.wav");
    ShowPrompt("扣底结束", 2);
    SetGameStatus(StatusPlay);
    // The own turn after burying gets the out-card button disabled and the prompt button enabled.
    if (IsOwnTurn()) {
        if (!m_State.autoPlay)
            ActivateFrame();
        SetButton(Button::OutCard, true, false);
        SetButton(Button::Prompt, true, true);
    }
    SetGameClock(m_State.currentUser, m_State.timeLimits.outCard);
    AppendReplayRecord(ReplayRecordWriter::Bury(message.buriedCards));
    m_GameClientView.RefreshView();
    return true;
}

bool CGameClientDlg::OnSubOutCard(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerOutCard>(data, size);
    const std::uint16_t chair = message.outChair;
    const std::uint16_t own = OwnChair();
    // Each chair's play is kept as its trick row; OnSubTrickEnd later adds up its points.
    std::copy(message.cards.begin(), message.cards.end(), m_State.trickCards[chair].begin());
    m_State.trickCounts[chair] = static_cast<std::uint16_t>(message.cards.size());
    m_State.currentUser = message.nextChair;
    if (message.playType == CGameLogic::kPlayTractor && CTableModeFlags::Instance().IsPlayAnimation())
        m_GameClientView.PlayTractorAnimation(ChairToViewSeat(chair));
    // Stops a pending clear from the last OnSubTrickEnd, so that timer cannot wipe the trick now
    // starting.
    KillTimer(TimerClearTrick);
    // A play by the trick leader starts a new trick, so every seat's trick row is emptied first.
    if (chair == m_State.trickLeader)
        for (std::uint16_t each = 0; each < kGameChairCount; ++each)
            ShowTrickRow(each, {});
    if (chair != own || IsWatching()) {
        ShowTrickRow(chair, message.cards);
        // The own seat seen by a watcher drops its real cards when look-on is allowed; any other
        // seat drops only the count.
        if (chair == own && IsAllowLookon() != 0)
            RemoveFromHand(chair, message.cards);
        else
            SubtractFromCount(chair, message.cards.size());
        ShowHandRow(chair);
    } else {
        SetButton(Button::OutCard, false, false);
        SetButton(Button::Prompt, false, false);
        RemoveFromHand(chair, message.cards);
        ShowHandRow(chair);
        ShowTrickRow(chair, message.cards);
    }
    if (IsSoundOn() && isVisible() && isActiveWindow()) {
        if (message.playType != CGameLogic::kPlayInvalid && !message.cards.empty())
            m_GameClientView.PlayCardSound(message.playType, message.cards.front());
        else if (message.playType == CGameLogic::kPlayInvalid)
            PlayGameSound("out_card.wav");
    }
    // On the own turn the server copy is synced with the current hand before the play buttons
    // appear.
    if (IsOwnTurn()) {
        if (!m_State.autoPlay)
            ActivateFrame();
        m_State.serverHandCards[own] = m_State.handCards[own];
        m_State.serverHandCounts[own] = m_State.handCounts[own];
        ShowOutCardButtons(true);
        const std::uint16_t leader = m_State.trickLeader;
        // A hand holding exactly as many cards as the leader played must follow with all of them.
        // For example, with 2 cards left after a 2-card lead, the whole row is raised and played
        // at once.
        if (leader != own && leader < kGameChairCount && m_State.handCounts[own] == m_State.trickCounts[leader]) {
            if (CLE_GameCard_SS* row = OwnRow())
                row->ShootAllCard(true);
            SetButton(Button::OutCard, true, true);
            OnOutCard();
        }
    }
    if (IsOwnTurn())
        SendRaisedCardsAsSelected();
    // No next chair means the trick is complete, and the clock waits for the trick end.
    if (m_State.currentUser != kNoChair)
        SetGameClock(m_State.currentUser, m_State.timeLimits.outCard);
    // The raw message body is recorded, not the parsed fields.
    AppendReplayRecord(ReplayRecordWriter::OutCard(Bytes(data, size)));
    m_GameClientView.RefreshView();
    return true;
}

// The winner takes the trick's points and leads the next one. The last trick of the hand
// stays on the table.
bool CGameClientDlg::OnSubTrickEnd(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerTrickEnd>(data, size);
    const std::uint16_t winner = message.winner;
    if (winner >= kGameChairCount)
        return true;
    std::uint16_t points = 0;
    // Points are added over every seat's trick row. Rows holding 5, 10 and 0 points give 15 to the
    // winner's seat.
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        points = static_cast<std::uint16_t>(points + CGameLogic::GetCardPoints(m_State.trickCards[chair].data(),
                                                                                m_State.trickCounts[chair]));
    const std::uint16_t seat = ChairToViewSeat(winner);
    m_GameClientView.AddUserCatchScore(seat, points);
    if (points > 0)
        m_GameClientView.ShowFloatScore(seat, points);
    m_State.currentUser = winner;
    m_State.trickLeader = winner;
    const std::uint16_t own = OwnChair();
    // True when the local player holds cards. With no own cards left this was the last trick, so
    // no clear timer starts.
    const bool ownHandLeft = own < kGameChairCount && m_State.handCounts[own] != 0;
    ShowOutCardButtons(!IsWatching() && own == winner && ownHandLeft);
    SetGameClock(winner, m_State.timeLimits.outCard);
    if (ownHandLeft)
        SetTimer(TimerClearTrick, ClearTrickMs);
    // The finished trick is kept for the last-turn button. Only the counts are then zeroed, so the
    // trick rows stay on screen until they are cleared.
    m_State.lastTrickCards = m_State.trickCards;
    m_State.lastTrickCounts = m_State.trickCounts;
    m_State.trickCounts = {};
    EnableButton(Button::LastTurn, true);
    if (IsOwnTurn())
        SendRaisedCardsAsSelected();
    AppendReplayRecord(ReplayRecordWriter::TrickEnd(winner));
    m_GameClientView.RefreshView();
    return true;
}

// After the settlement the table is free: the server's answer to the settlement's own
// auto-play stop must not bring TrusteeBtn back.
bool CGameClientDlg::OnSubTrustee(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerTrustee>(data, size);
    const bool on = message.trustee != 0;
    // Only the own chair's message changes the dialog's auto-play flag.
    if (message.chair == OwnChair())
        m_State.autoPlay = on;
    // Watchers and a free table keep their buttons when the seat's trustee flag changes.
    const bool keepButtons = IsWatching() || GetGameStatus() == StatusFree;
    m_GameClientView.SetUserTrustee(ChairToViewSeat(message.chair), on, keepButtons);
    if (message.chair == OwnChair() && !IsWatching()) {
        InsertColorText(on ? "你选择了托管功能" : "你取消了托管功能", ChatRed, 1);
    } else if (IClientUserItem* user = message.chair < kGameChairCount ? GetUserItemByChair(message.chair) : nullptr) {
        const char* format = on ? "玩家[%1]选择了托管功能." : "玩家[%1]取消了托管功能.";
        InsertColorText(QString::fromUtf8(format).arg(QString::fromUtf8(user->GetNickName())).toStdString().c_str(),
                        ChatRed, 1);
    }
    m_GameClientView.RefreshView();
    return true;
}

// Signal cards for a seat outside the table are answered false, whatever follows the
// chair; any other refusal drops the message like a short body.
bool CGameClientDlg::OnSubSignalCards(const void* data, std::uint16_t size)
{
    ServerSignalCard message;
    try {
        message = ReadBody<ServerSignalCard>(data, size);
    } catch (const GameMessageRefusal& refusal) {
        // Any other refusal is rethrown to OnGameMessage, which drops the message and answers
        // true.
        if (refusal.GetReason() == GameMessageRefusal::Reason::ChairOutOfRange)
            return false;
        throw;
    }
    m_GameClientView.SetSignalCards(ChairToViewSeat(message.chair), message.cards);
    m_GameClientView.RefreshView();
    return true;
}

bool CGameClientDlg::OnSubCardMark(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerCardMark>(data, size);
    // The mark goes on the current player's row; with no current player it is ignored.
    if (m_State.currentUser >= kGameChairCount)
        return true;
    if (CLE_GameCard_SS* row = m_GameClientView.GetHandCards(ChairToViewSeat(m_State.currentUser)))
        row->SetCardMark(message.card, message.mark != 0);
    m_GameClientView.RefreshView();
    return true;
}

// Between hands only; a banker of none takes the marker off.
bool CGameClientDlg::OnSubBankerInfo(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerBankerInfo>(data, size);
    // Banker info is ignored during a running hand, where the hand's own messages place the
    // banker.
    if (m_GameClientView.IsHandRunning())
        return true;
    m_State.bankerUser = message.banker;
    m_GameClientView.SetBankerUser(ChairToViewSeat(message.banker));
    m_GameClientView.RefreshView();
    return true;
}

bool CGameClientDlg::OnSubHurry(const void* data, std::uint16_t size)
{
    static constexpr const char* Phrases[] = {":快点,快点!", ":请快点吧,花儿都谢了", ":速度点", ":赶紧滴~~~",
                                              ":Come On"};
    const auto message = ReadBody<ServerHurry>(data, size);
    // A chair out of range, or one with no user, counts as missing; both users must exist for the
    // sound and lines.
    IClientUserItem* hurrying = message.hurryingChair < kGameChairCount ? GetUserItemByChair(message.hurryingChair) : nullptr;
    IClientUserItem* hurried = message.hurriedChair < kGameChairCount ? GetUserItemByChair(message.hurriedChair) : nullptr;
    if (hurrying != nullptr && hurried != nullptr) {
        PlayGameSound("CallUser.wav");
        const std::string line = std::string("[") + hurrying->GetNickName() + "] 呼叫 [" + hurried->GetNickName() + "] ";
        InsertUserName(line.c_str());
        // The phrase is picked at random from the generator reseeded at each game start.
        InsertGameInfoString(Phrases[std::rand() % std::size(Phrases)]);
    }
    m_GameClientView.RefreshView();
    return true;
}

// The referee's ruling holds the following messages back for three seconds.
bool CGameClientDlg::OnSubRefereePenalty(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerRefereePenalty>(data, size);
    const int points = message.points;
    // Points below 1, including 0, use the first text with the points negated. So -10 shows as 10
    // and 0 shows as 0.
    const QString text = points < 1 ? QString::fromUtf8("经裁判判定,闲家有人违规,闲家被扣分:%1").arg(-points)
                                    : QString::fromUtf8("经裁判判定,庄家方有人违规,闲家加分:%1").arg(points);
    m_GameClientView.RefreshView();
    // Messages are held before the prompt and the timer start; the timer's handler resumes them.
    PauseGameMessages();
    ShowPrompt(text.toStdString().c_str(), 3);
    SetTimer(TimerRefereePenalty, RefereePenaltyMs);
    return true;
}

bool CGameClientDlg::OnSubGamePause(const void* data, std::uint16_t size)
{
    // The body is read only so that a short or invalid one is refused; its fields are not used.
    ReadBody<ServerGamePause>(data, size);
    ShowPrompt("游戏暂停,等待裁判继续.", -1);
    m_GameClientView.SetPaused(true);
    HideSeatClock();
    HideScreen(Screen::WaitAnimation);
    m_GameClientView.RefreshView();
    return true;
}

bool CGameClientDlg::OnSubGameContinue(const void* data, std::uint16_t size)
{
    ReadBody<ServerGameContinue>(data, size);
    ShowPrompt("游戏继续", 2);
    m_GameClientView.SetPaused(false);
    m_GameClientView.RefreshView();
    return true;
}

// The key is an optional tail: a body without the whole of it keeps the stored key.
bool CGameClientDlg::OnSubSessionKey(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerSessionKey>(data, size);
    // An empty optional means the key was missing, so the stored key stays.
    if (message.sessionKey)
        m_State.sessionKey = *message.sessionKey;
    return true;
}

// Either flag may be missing; a short body keeps the flags that arrived.
bool CGameClientDlg::OnSubTableFlags(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerTableFlags>(data, size);
    if (message.keepSeat) {
        m_State.keepSeat = *message.keepSeat != 0;
        // The seats of players who leave a running hand are painted from the view's copy.
        m_GameClientView.SetKeepSeat(m_State.keepSeat ? 1 : 0);
    }
    // A missing manualStart keeps the previous setting, which OnSubGameStart reads when a hand
    // starts.
    if (message.manualStart)
        m_State.manualStart = *message.manualStart != 0;
    return true;
}
