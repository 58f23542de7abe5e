// The game dialog: the table rebuilt from a game scene.
#include "game/CGameClientDlg.h"

#include "game/CGameClientDlg_Shared.h"
#include "view/CLE_SignalCardDlg.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_GameCards.h"

#include <algorithm>
#include <array>

using namespace game_dialog;

using Part = GameSceneProgress::Part;

// The table rebuilt from the scene. A body cut short keeps what was applied so far.
bool CGameClientDlg::OnGameScene(std::uint8_t status, std::uint8_t, const void* data, std::uint16_t size)
{
    // A status other than free that lies outside call-score..play is refused with false before any
    // state is touched, so the table stays as it was.
    if (status != StatusFree && (status < StatusCallScore || status > StatusPlay))
        return false;
    // OnOwnStatusChanged brings the start controls back only after a scene has arrived.
    m_State.sceneReceived = true;
    m_State.matchMode = false;
    m_GameClientView.SetHandRunning(status != StatusFree);
    // A continuation timer left by the last settlement is stopped and its flag cleared, so it
    // cannot fire into the rebuilt table.
    KillTimer(TimerMatchContinue);
    m_State.matchContinuationDue = false;
    StopHandTimers();
    // Every earlier state, card, button, animation and score is cleared before the body is read. A
    // body that ends early then shows nothing of the old table.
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
    // Time limits the body does not reach keep their values.
    const GameDialogState::TimeLimits& limits = m_State.timeLimits;
    GameScene scene;
    scene.status = status;
    // The scene starts from the kept limits, so the reader overwrites only the limits the body
    // reaches. The fields are matched by position: chooseTrump goes to callColor and bury goes to
    // sendConceal.
    scene.timeLimits = {limits.start, limits.callScore, limits.chooseTrump, limits.bury, limits.outCard};
    // read records which parts came whole. ApplyScene stops at the first part that is missing.
    const GameSceneProgress read = GameMessageReader::ReadSceneAsFarAsItGoes(Bytes(data, size), scene);
    ApplyScene(scene, read);
    // The view is refreshed even when only part of the scene was applied.
    m_GameClientView.RefreshView();
    return true;
}

void CGameClientDlg::ApplyScene(const GameScene& scene, const GameSceneProgress& read)
{
    const std::uint8_t status = scene.status;
    GameDialogState::TimeLimits& limits = m_State.timeLimits;
    // The limits are stored first, so a body that stops before the pack count still leaves the
    // clocks with usable values.
    limits = {scene.timeLimits.start, scene.timeLimits.callScore, scene.timeLimits.callColor,
              scene.timeLimits.sendConceal, scene.timeLimits.outCard};
    // Without the pack count nothing else in the scene is applied.
    if (!read.Has(Part::PackCount))
        return;
    m_GameLogic.SetPackCount(scene.packCount);
    // The first chair whose signal cards are missing, or whose view seat falls outside 0..3, ends
    // the whole scene, not just that chair.
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        const std::uint16_t seat = ChairToViewSeat(chair);
        if (seat >= kGameChairCount || !read.Has(Part::SignalCards, chair))
            return;
        m_GameClientView.SetSignalCards(seat, scene.signalCards[chair]);
    }
    // The Trustee and Voice buttons are shown disabled here. ApplySceneHands later enables Trustee
    // for a seated player.
    SetButton(Button::Trustee, true, false);
    SetButton(Button::Voice, true, false);
    // A free table only offers the start controls, and only to a seated player. A watcher gets
    // nothing.
    if (status == StatusFree) {
        if (!IsWatching())
            ShowStartButton(true);
        return;
    }
    // Hands are applied before the all-hands check, so the chairs read before a cut still show
    // their cards.
    ApplySceneHands(scene, read);
    if (!read.Has(Part::Hands))
        return;
    if (status == StatusCallScore) {
        ApplyBiddingScene(scene, read);
        return;
    }
    if (!read.Has(Part::Banker))
        return;
    const std::uint16_t banker = scene.banker;
    const std::uint16_t bid = scene.bid;
    // A banker chair outside 0..3 becomes kNoChair. The best bidder and the current user follow
    // that value.
    m_State.bankerUser = banker < kGameChairCount ? banker : kNoChair;
    m_State.bestBid = bid;
    m_State.bestBidder = m_State.bankerUser;
    m_State.currentUser = m_State.bankerUser;
    m_GameClientView.SetBankerUser(ChairToViewSeat(banker));
    m_GameClientView.SetCallScore(kNoChair, bid);
    // While the trump is being chosen, the banker's clock needs the elapsed time. The banker, if
    // playing, gets the suit buttons; everyone else gets a waiting prompt.
    if (status == StatusCallColor) {
        if (!read.Has(Part::Elapsed))
            return;
        const std::uint16_t left = SceneTimeLeft(limits.chooseTrump, scene);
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
    if (!read.Has(Part::TrumpColor))
        return;
    const std::uint8_t trump = scene.trumpColor;
    m_State.trumpColor = trump;
    m_GameLogic.SetTrumpColor(trump);
    // The view colour is the high nibble minus one: trump 0x30 gives 3 - 1 = 2.
    m_GameClientView.SetTrumpColor(static_cast<std::uint8_t>((trump >> 4) - 1));
    // The own hand is re-sorted only after the trump has been set on m_GameLogic, which also does
    // the sorting.
    SortOwnHand();
    // While cards are buried, the banker's SendConceal button is shown disabled, and the other
    // players see a prompt.
    if (status == StatusSendConceal) {
        if (!read.Has(Part::Elapsed))
            return;
        const std::uint16_t left = SceneTimeLeft(limits.bury, scene);
        SetGameClock(m_State.bankerUser, left);
        if (OwnChair() == m_State.bankerUser && !IsWatching())
            SetButton(Button::SendConceal, true, false);
        else
            ShowPrompt("等待庄家扣底", left);
        return;
    }
    // The only status left after the check in OnGameScene is play.
    ApplyPlayScene(scene, read);
}

// Hands: a count above the table's 60 is taken as an empty hand. Each hand read whole is
// kept, even when the body ends before the next one.
void CGameClientDlg::ApplySceneHands(const GameScene& scene, const GameSceneProgress& read)
{
    const std::array<std::uint8_t, kGameChairCount>& autoPlay = scene.trustee;
    GameDialogState::ChairCounts shownCounts = scene.handCounts;
    for (std::uint16_t& count : shownCounts) {
        // A count of 65 becomes 0, so ShowHandRow draws no backs for that chair.
        if (count > kCardRowCapacity)
            count = 0;
    }
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        // The chairs read before a missing hand keep the cards and counts written for them.
        if (!read.Has(Part::Hands, chair))
            return;
        const CardList& hand = scene.hands[chair];
        std::uint16_t count = static_cast<std::uint16_t>(hand.size());
        if (count >= 1) {
            std::copy(hand.begin(), hand.end(), m_State.handCards[chair].begin());
        } else {
            // An empty card list is a hidden hand. A watcher shows its scene count as backs, while
            // a player shows 0. For example, a watcher with a count of 25 sees 25 backs.
            count = IsWatching() ? shownCounts[chair] : 0;
        }
        m_State.handCounts[chair] = count;
    }
    if (!read.Has(Part::Hands))
        return;
    const std::uint16_t own = OwnChair();
    if (own < kGameChairCount) {
        // A copy of the own hand is kept exactly as the server sent it, before any later removals.
        m_State.serverHandCards[own] = m_State.handCards[own];
        m_State.serverHandCounts[own] = m_State.handCounts[own];
    }
    EnableButton(Button::Trustee, !IsWatching());
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        const std::uint16_t seat = ChairToViewSeat(chair);
        // A seat out of range stops the loop, and the own-row setup below is skipped with it.
        if (seat >= kGameChairCount)
            return;
        // The escape flag shows on any chair that has no user item.
        ShowSeatFlag(SeatFlag::Escape, seat, GetUserItemByChair(chair) == nullptr);
        m_GameClientView.SetUserTrustee(seat, autoPlay[chair] != 0, IsWatching());
        if (chair == own)
            m_State.autoPlay = autoPlay[chair] != 0;
        if (m_State.handCounts[chair] != 0)
            m_GameLogic.SortCards(m_State.handCards[chair].data(), m_State.handCounts[chair]);
        ShowHandRow(chair);
    }
    if (CLE_GameCard_SS* row = OwnRow()) {
        // The own row takes clicks only for a seated player.
        row->SetPositively(!IsWatching());
        row->set_visible(true);
    }
}

// The bids so far, in turn from the first bidder; the best bid is taken from its chair.
void CGameClientDlg::ApplyBiddingScene(const GameScene& scene, const GameSceneProgress& read)
{
    if (!read.Has(Part::Bidding))
        return;
    const std::uint16_t firstBidder = scene.firstBidder;
    const std::uint16_t bestChair = scene.bestBidChair;
    const std::uint16_t current = scene.currentBidder;
    const std::array<std::uint16_t, kGameChairCount>& bids = scene.bids;
    m_State.firstBidder = firstBidder;
    m_State.currentUser = current;
    // A best bid counts only when its chair is in range and its bid lies within
    // kLowestBid..kHighestBid. Otherwise bestBidder and bestBid keep their values, and the call
    // buttons open with AllCallsOpen.
    const bool bestValid = bestChair < kGameChairCount && bids[bestChair] >= kLowestBid && bids[bestChair] <= kHighestBid;
    if (bestValid) {
        m_State.bestBidder = bestChair;
        m_State.bestBid = bids[bestChair];
    }
    if (current == OwnChair() && !IsWatching())
        m_GameClientView.ShowCallScoreButtons(false, bestValid ? m_State.bestBid : AllCallsOpen);
    ShowPrompt("叫分阶段", -1);
    // Bids are shown from the first bidder in turn order, stopping before the current bidder, for
    // at most four steps. For example, with first 2 and current 1, chairs 2, 3 and 0 are shown.
    // With first equal to current, no bids are shown.
    if (firstBidder < kGameChairCount) {
        std::uint16_t chair = firstBidder;
        for (std::uint16_t step = 0; step < kGameChairCount && chair != current; ++step) {
            m_GameClientView.SetUserCallScore(ChairToViewSeat(chair), bids[chair]);
            chair = static_cast<std::uint16_t>((chair + 1) % kGameChairCount);
        }
    }
    if (!read.Has(Part::Elapsed))
        return;
    // passedDeals changes only when the body carried it.
    if (scene.passedDeals)
        m_State.passedDeals = *scene.passedDeals;
    SetGameClock(current, SceneTimeLeft(m_State.timeLimits.callScore, scene));
}

void CGameClientDlg::ApplyPlayScene(const GameScene& scene, const GameSceneProgress& read)
{
    if (!read.Has(Part::BuriedCards))
        return;
    const CardList& buried = scene.buriedCards;
    // bottomCards receives the buried cards for later use.
    std::copy(buried.begin(), buried.end(), m_State.bottomCards.begin());
    m_State.bottomCount = static_cast<std::uint16_t>(buried.size());
    // Buried cards are loaded face down, and ShowConceal is enabled so they can be revealed.
    if (!buried.empty()) {
        if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards()) {
            bottom->SetCardData(buried.data(), m_State.bottomCount);
            bottom->set_visible(false);
        }
        EnableButton(Button::ShowConceal, true);
    }
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        if (!read.Has(Part::Tricks, chair))
            return;
        const CardList& trick = scene.trickCards[chair];
        std::copy(trick.begin(), trick.end(), m_State.trickCards[chair].begin());
        m_State.trickCounts[chair] = static_cast<std::uint16_t>(trick.size());
        // An empty trick leaves its row as ClearAllCards left it.
        if (!trick.empty())
            ShowTrickRow(chair, trick);
    }
    if (!read.Has(Part::TrickTurn))
        return;
    const std::uint16_t leader = scene.trickLeader;
    const std::uint16_t current = scene.currentChair;
    m_State.trickLeader = leader;
    m_State.currentUser = current;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        if (!read.Has(Part::CaughtPoints, chair))
            return;
        m_GameClientView.SetUserCatchScore(ChairToViewSeat(chair), scene.caughtPoints[chair]);
    }
    // The status becomes play only once every chair's caught points were read. IsOwnTurn then
    // compares the own chair with the current chair.
    SetGameStatus(StatusPlay);
    if (IsOwnTurn())
        ShowOutCardButtons(true);
    if (!read.Has(Part::Elapsed))
        return;
    SetGameClock(current, SceneTimeLeft(m_State.timeLimits.outCard, scene));
}

// The elapsed WORD when it is there and not 0, else the BYTE; none left once the time gone
// reaches the limit.
std::uint16_t CGameClientDlg::SceneTimeLeft(std::uint16_t limit, const GameScene& scene)
{
    const std::uint16_t elapsedWord = scene.elapsedWord.value_or(0);
    const std::uint16_t used = elapsedWord != 0 ? elapsedWord : scene.elapsedByte;
    // With limit 30, no elapsed word and an elapsed byte of 12, 18 is returned. An elapsed word of
    // 40 gives 0 instead of wrapping.
    return limit > used ? static_cast<std::uint16_t>(limit - used) : std::uint16_t{0};
}
