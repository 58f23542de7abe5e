// The game dialog: the table rebuilt from a game scene.
#include "game/CGameClientDlg.h"

#include "core/CArchive.h"
#include "core/CArchiveException.h"
#include "core/CSafeMemFile.h"
#include "game/CGameClientDlg_Shared.h"
#include "view/CLE_SignalCardDlg.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_GameCards.h"

#include <algorithm>
#include <array>
#include <exception>

using namespace game_dialog;

// The table rebuilt from the scene. A body cut short keeps what was applied so far.
bool CGameClientDlg::OnGameScene(std::uint8_t status, std::uint8_t, const void* data, std::uint16_t size)
{
    if (status != StatusFree && (status < StatusCallScore || status > StatusPlay))
        return false;
    m_State.sceneReceived = true;
    m_State.matchMode = false;
    m_GameClientView.SetHandRunning(status != StatusFree);
    KillTimer(TimerMatchContinue);
    StopHandTimers();
    ResetSceneData();
    m_GameLogic.Reset();
    m_GameClientView.ClearAllCards();
    m_GameClientView.HideActionButtons();
    m_GameClientView.StopAllAnimations();
    m_GameClientView.HideTimersAndPopups();
    m_GameClientView.ResetScoreData();
    // A hand joined in its middle has no start record: nothing of an earlier hand is kept
    // for it, and the settlement will not save it as the default replay.
    if (status != StatusFree && !m_GameClientView.IsReplayLoaded())
        m_GameSave.Reset();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    CSafeMemFile file(bytes, bytes != nullptr ? size : 0);
    CArchive archive(file, CArchive::load);
    try {
        ApplyScene(status, archive);
    } catch (const std::exception&) {
        // What arrived stays applied.
    }
    m_GameClientView.RefreshView();
    return true;
}

void CGameClientDlg::ApplyScene(std::uint8_t status, CArchive& archive)
{
    GameDialogState::TimeLimits& limits = m_State.timeLimits;
    std::uint8_t packCount = 0;
    archive >> limits.start >> limits.callScore >> limits.chooseTrump >> limits.bury >> limits.outCard >> packCount;
    m_GameLogic.SetPackCount(packCount);
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        const std::uint16_t seat = ChairToViewSeat(chair);
        if (seat >= kGameChairCount)
            return;
        const CardList signal = GameMessageReader::ReadCards(archive, kSignalCardCapacity);
        m_GameClientView.SetSignalCards(seat, signal);
    }
    SetButton(Button::Trustee, true, false);
    SetButton(Button::Voice, true, false);
    if (status == StatusFree) {
        if (!IsWatching())
            ShowStartButton(true);
        return;
    }
    ApplySceneHands(archive);
    if (status == StatusCallScore) {
        ApplyBiddingScene(archive);
        return;
    }
    std::uint16_t banker = 0;
    std::uint16_t bid = 0;
    archive >> banker >> bid;
    m_State.bankerUser = banker < kGameChairCount ? banker : kNoChair;
    m_State.bestBid = bid;
    m_State.bestBidder = m_State.bankerUser;
    m_State.currentUser = m_State.bankerUser;
    m_GameClientView.SetBankerUser(ChairToViewSeat(banker));
    m_GameClientView.SetCallScore(kNoChair, bid);
    if (status == StatusCallColor) {
        const std::uint16_t left = SceneTimeLeft(limits.chooseTrump, archive);
        SetGameClock(m_State.bankerUser, left);
        const bool ownBanker = OwnChair() == m_State.bankerUser;
        if (ownBanker && !IsWatching()) {
            ShowPrompt("请选择主花色", left);
            m_GameClientView.ShowCallColorButtons(true);
        } else {
            ShowPrompt("等待庄家叫主", left);
        }
        return;
    }
    std::uint8_t trump = 0;
    archive >> trump;
    m_State.trumpColor = trump;
    m_GameLogic.SetTrumpColor(trump);
    m_GameClientView.SetTrumpColor(static_cast<std::uint8_t>((trump >> 4) - 1));
    SortOwnHand();
    if (status == StatusSendConceal) {
        const std::uint16_t left = SceneTimeLeft(limits.bury, archive);
        SetGameClock(m_State.bankerUser, left);
        if (OwnChair() == m_State.bankerUser && !IsWatching())
            SetButton(Button::SendConceal, true, false);
        else
            ShowPrompt("等待庄家扣底", left);
        return;
    }
    ApplyPlayScene(archive);
}

// Hands: a count above the table's 60 is taken as an empty hand.
void CGameClientDlg::ApplySceneHands(CArchive& archive)
{
    std::array<std::uint8_t, kGameChairCount> autoPlay{};
    GameDialogState::ChairCounts shownCounts{};
    for (std::uint8_t& flag : autoPlay)
        archive >> flag;
    for (std::uint16_t& count : shownCounts) {
        archive >> count;
        if (count > kCardRowCapacity)
            count = 0;
    }
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        std::uint16_t count = 0;
        archive >> count;
        if (count >= 1 && count <= kCardRowCapacity) {
            archive.ReadBytes(std::span(m_State.handCards[chair].data(), count));
        } else {
            count = IsWatching() ? shownCounts[chair] : 0;
        }
        m_State.handCounts[chair] = count;
    }
    const std::uint16_t own = OwnChair();
    if (own < kGameChairCount) {
        m_State.serverHandCards[own] = m_State.handCards[own];
        m_State.serverHandCounts[own] = m_State.handCounts[own];
    }
    EnableButton(Button::Trustee, !IsWatching());
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        const std::uint16_t seat = ChairToViewSeat(chair);
        if (seat >= kGameChairCount)
            return;
        ShowSeatFlag(SeatFlag::Escape, seat, GetUserItemByChair(chair) == nullptr);
        m_GameClientView.SetUserTrustee(seat, autoPlay[chair] != 0, IsWatching());
        if (chair == own)
            m_State.autoPlay = autoPlay[chair] != 0;
        if (m_State.handCounts[chair] != 0)
            m_GameLogic.SortCards(m_State.handCards[chair].data(), m_State.handCounts[chair]);
        ShowHandRow(chair);
    }
    if (CLE_GameCard_SS* row = OwnRow()) {
        row->SetPositively(!IsWatching());
        row->set_visible(true);
    }
}

// The bids so far, in turn from the first bidder; the best bid is taken from its chair.
void CGameClientDlg::ApplyBiddingScene(CArchive& archive)
{
    std::uint16_t firstBidder = 0;
    std::uint16_t bestChair = 0;
    std::uint16_t current = 0;
    std::array<std::uint16_t, kGameChairCount> bids{};
    archive >> firstBidder >> bestChair >> current;
    for (std::uint16_t& bid : bids)
        archive >> bid;
    m_State.firstBidder = firstBidder;
    m_State.currentUser = current;
    const bool bestValid = bestChair < kGameChairCount && bids[bestChair] >= kLowestBid && bids[bestChair] <= kHighestBid;
    if (bestValid) {
        m_State.bestBidder = bestChair;
        m_State.bestBid = bids[bestChair];
    }
    if (current == OwnChair() && !IsWatching())
        m_GameClientView.ShowCallScoreButtons(false, bestValid ? m_State.bestBid : AllCallsOpen);
    ShowPrompt("叫分阶段", -1);
    if (firstBidder < kGameChairCount) {
        std::uint16_t chair = firstBidder;
        for (std::uint16_t step = 0; step < kGameChairCount && chair != current; ++step) {
            m_GameClientView.SetUserCallScore(ChairToViewSeat(chair), bids[chair]);
            chair = static_cast<std::uint16_t>((chair + 1) % kGameChairCount);
        }
    }
    std::uint8_t elapsed = 0;
    archive >> elapsed;
    std::uint16_t elapsedWord = 0;
    try {
        archive >> m_State.passedDeals;
        archive >> elapsedWord;
    } catch (const CArchiveException&) {
        // Optional tails.
    }
    const std::uint16_t used = elapsedWord != 0 ? elapsedWord : elapsed;
    SetGameClock(current, static_cast<std::uint16_t>(m_State.timeLimits.callScore - used));
}

void CGameClientDlg::ApplyPlayScene(CArchive& archive)
{
    const CardList buried = GameMessageReader::ReadCards(archive, kBottomCapacity);
    std::copy(buried.begin(), buried.end(), m_State.bottomCards.begin());
    m_State.bottomCount = static_cast<std::uint16_t>(buried.size());
    if (!buried.empty()) {
        if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards()) {
            bottom->SetCardData(buried.data(), m_State.bottomCount);
            bottom->set_visible(false);
        }
        EnableButton(Button::ShowConceal, true);
    }
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        const CardList trick = GameMessageReader::ReadCards(archive, kCardRowCapacity);
        std::copy(trick.begin(), trick.end(), m_State.trickCards[chair].begin());
        m_State.trickCounts[chair] = static_cast<std::uint16_t>(trick.size());
        if (!trick.empty())
            ShowTrickRow(chair, trick);
    }
    std::uint16_t leader = 0;
    std::uint16_t current = 0;
    archive >> leader >> current;
    m_State.trickLeader = leader;
    m_State.currentUser = current;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        std::uint16_t points = 0;
        archive >> points;
        m_GameClientView.SetUserCatchScore(ChairToViewSeat(chair), points);
    }
    SetGameStatus(StatusPlay);
    if (IsOwnTurn())
        ShowOutCardButtons(true);
    SetGameClock(current, SceneTimeLeft(m_State.timeLimits.outCard, archive));
}

// The elapsed WORD when it is there and not 0, else the BYTE; no floor below 0.
std::uint16_t CGameClientDlg::SceneTimeLeft(std::uint16_t limit, CArchive& archive)
{
    std::uint8_t elapsed = 0;
    archive >> elapsed;
    std::uint16_t elapsedWord = 0;
    try {
        archive >> elapsedWord;
    } catch (const CArchiveException&) {
        // Optional tail.
    }
    return static_cast<std::uint16_t>(limit - (elapsedWord != 0 ? elapsedWord : elapsed));
}
