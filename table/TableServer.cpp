/*
 * Runs one table: it seats people and computers, deals two packs, and drives each hand through
 * bidding, trump colour, burying and trick play to settlement. Client messages, computer choices
 * and the server's own expiry moves all pass through the same Handle* methods, which CheckTurn
 * gates on phase and chair. OpenTurn moves the turn and arms a deadline task, plus an actor task
 * for computers and seats on auto-play, on the injected scheduler. CancelTurnTasks clears those
 * tasks at each change. Messages, statuses, scores and summaries leave only through the listener.
 */
#include "table/TableServer.h"

#include "core/CArchive.h"
#include "core/GameMessageReader.h"
#include "core/GameMessageRefusal.h"
#include "table/ComputerPlayer.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace {

// Combines lambdas into one visitor for std::visit over GameMessage.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Clang 14 does not deduce an aggregate's template arguments by itself.
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Two packs, each with four colours (high nibble, stepped by 0x10) of values 1 to 13 plus the two
// jokers: 2 × 54 = 108 cards, matching kTableCards.
CardList TwoPacks()
{
    CardList cards;
    cards.reserve(TableRules::kTableCards);
    for (int pack = 0; pack < 2; ++pack) {
        for (CardByte color = CGameLogic::kColorDiamonds; color <= CGameLogic::kColorSpades; color += 0x10) {
            for (CardByte value = 1; value <= 13; ++value)
                cards.push_back(static_cast<CardByte>(color | value));
        }
        cards.push_back(CGameLogic::kSmallJoker);
        cards.push_back(CGameLogic::kBigJoker);
    }
    return cards;
}

// Our own draw over the generator's raw numbers, so a seed deals the same on every
// standard library.
void Shuffle(CardList& cards, std::mt19937& random)
{
    // Fisher-Yates from the back: each position swaps with one at or below it, chosen by the
    // generator's raw number modulo the positions left.
    for (std::size_t index = cards.size(); index > 1; --index)
        std::swap(cards[index - 1], cards[random() % index]);
}

void RemoveCards(CardList& hand, const CardList& cards)
{
    // Removes one copy per card. Every card must be in the hand, which HandleOutCard checks with
    // HoldsAll first.
    for (CardByte card : cards)
        hand.erase(std::find(hand.begin(), hand.end(), card));
}

template <typename Clamp>
Clamp Saturated(std::int64_t value)
{
    // Clamps before narrowing, so 300 becomes 255 for a uint8_t and a negative value becomes 0.
    return static_cast<Clamp>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<Clamp>::max()));
}

} // namespace

TableServer::TableServer(ITableScheduler& scheduler, ITableListener& listener, TableSettings settings)
    : scheduler_(scheduler), listener_(listener), settings_(settings), random_(settings.seed)
{
    logic_.SetPackCount(2);
}

TableServer::~TableServer()
{
    // Scheduled tasks capture this, so they are cancelled before the table goes away.
    CancelTurnTasks();
    scheduler_.Cancel(startTask_);
}

void TableServer::SeatPerson(std::uint16_t chair, std::string name, bool autoPlayEveryHand)
{
    Seat& seat = seats_.at(chair);
    // Seating replaces whatever the seat held, its score included.
    seat = Seat{};
    seat.occupied = true;
    seat.name = std::move(name);
    seat.autoPlayEveryHand = autoPlayEveryHand;
    // With a manual start a person must call SetReady. Otherwise the seat is ready at once, and
    // the hand starts after autoStartPause once every seat is.
    seat.status = settings_.manualStart ? kStatusSeated : kStatusReady;
    if (AllReady())
        ScheduleHandStart(settings_.manualStart ? std::chrono::milliseconds{0} : settings_.autoStartPause);
}

void TableServer::SeatComputer(std::uint16_t chair, std::string name)
{
    Seat& seat = seats_.at(chair);
    seat = Seat{};
    seat.occupied = true;
    seat.computer = true;
    seat.name = std::move(name);
    seat.status = kStatusReady;
    if (AllReady())
        ScheduleHandStart(settings_.autoStartPause);
}

void TableServer::SetReady(std::uint16_t chair)
{
    // Readiness only counts between hands, and only for an occupied chair.
    if (chair >= kGameChairCount || !seats_[chair].occupied || status_ != GAME_STATUS_FREE)
        return;
    if (seats_[chair].status != kStatusReady)
        SetUserStatus(chair, kStatusReady);
    // Starts with no pause once every seat is ready or readies itself.
    if (PeopleReady())
        ScheduleHandStart(std::chrono::milliseconds{0});
}

void TableServer::RequestLeave(std::uint16_t chair)
{
    // Leaving is acted on only while a hand runs. The hand ends as dismissed with the summary's
    // scores left value-initialised, so settlement adds nothing to the totals.
    if (chair >= kGameChairCount || !seats_[chair].occupied || status_ == GAME_STATUS_FREE)
        return;
    ServerGameEnd end;
    end.endKind = GameEndKind::Dismissed;
    end.dealtHands = dealtHands_;
    end.dealtBottom = dealtBottom_;
    TableHandSummary summary;
    summary.kind = GameEndKind::Dismissed;
    summary.banker = banker_;
    summary.bid = bid_;
    summary.caughtPoints = caughtPoints_;
    summary.deals = deals_;
    EndHand(end, summary);
}

bool TableServer::AllSeated() const
{
    return std::all_of(seats_.begin(), seats_.end(), [](const Seat& seat) { return seat.occupied; });
}

bool TableServer::AllReady() const
{
    return AllSeated() &&
           std::all_of(seats_.begin(), seats_.end(), [](const Seat& seat) { return seat.status == kStatusReady; });
}

bool TableServer::PeopleReady() const
{
    // Unlike AllReady, a seat also counts when ReadiesItself holds for it, even if its status is
    // not ready yet; the start task then marks it ready.
    return AllSeated() && std::all_of(seats_.begin(), seats_.end(), [this](const Seat& seat) {
               return ReadiesItself(seat) || seat.status == kStatusReady;
           });
}

void TableServer::Broadcast(const GameMessage& message)
{
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        SendTo(chair, message);
}

void TableServer::SendTo(std::uint16_t chair, const GameMessage& message)
{
    // Empty seats get no messages.
    if (seats_[chair].occupied)
        listener_.OnTableMessage(chair, message);
}

void TableServer::SetUserStatus(std::uint16_t chair, std::uint8_t status)
{
    seats_[chair].status = status;
    listener_.OnUserStatus(chair, status);
}

void TableServer::ScheduleHandStart(std::chrono::milliseconds delay)
{
    // At most one start is pending; further requests wait on it.
    if (startTask_ != ITableScheduler::kNoTask)
        return;
    startTask_ = scheduler_.Schedule(delay, [this] {
        startTask_ = ITableScheduler::kNoTask;
        // Seats may change or a hand may begin during the delay, so the conditions are checked
        // again when the task runs.
        if (status_ != GAME_STATUS_FREE || !PeopleReady())
            return;
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
            if (seats_[chair].status != kStatusReady)
                SetUserStatus(chair, kStatusReady);
        }
        StartHand();
    });
}

void TableServer::StartHand()
{
    // Both counters span one hand across its redeals: passedDeals_ decides when a banker is
    // forced, and deals_ goes into the summary.
    passedDeals_ = 0;
    deals_ = 0;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        // Auto-play carries over only for seats that asked for it every hand.
        seats_[chair].trustee = seats_[chair].autoPlayEveryHand;
        SetUserStatus(chair, kStatusPlaying);
    }
    Deal();
}

void TableServer::Deal()
{
    CardList cards = TwoPacks();
    Shuffle(cards, random_);
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        // Chair c gets the kDealtCardCount cards starting at c × kDealtCardCount; the bottom is
        // the last kBottomCards of the shuffled deck.
        const auto first = cards.begin() + static_cast<std::ptrdiff_t>(chair * kDealtCardCount);
        hands_[chair].assign(first, first + kDealtCardCount);
        trick_[chair].clear();
    }
    // The dealt hands and bottom are kept for the end message, since hands_ changes with every
    // play.
    dealtHands_ = hands_;
    dealtBottom_.assign(cards.end() - TableRules::kBottomCards, cards.end());
    buried_.clear();
    bids_ = {};
    hasBid_ = {};
    bestBid_ = TableRules::kNoBid;
    bestChair_ = kNoChair;
    banker_ = kNoChair;
    bid_ = 0;
    trumpColor_ = 0;
    logic_.SetTrumpColor(0);
    trickLeader_ = kNoChair;
    trickPlays_ = 0;
    caughtPoints_ = {};
    // The first bidder moves on at every deal, redeals included, while firstBidder_ keeps this
    // deal's chair for a forced banker and the scene.
    firstBidder_ = nextFirstBidder_;
    nextFirstBidder_ = TableRules::NextChair(nextFirstBidder_);
    ++deals_;
    status_ = GAME_STATUS_CALL_SCORE;

    Broadcast(ServerGameStart{.firstBidder = firstBidder_});
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        ServerSendCard deal{.cardCount = static_cast<std::uint16_t>(kDealtCardCount)};
        std::copy(hands_[chair].begin(), hands_[chair].end(), deal.cards.begin());
        SendTo(chair, deal);
    }
    // A client shows every seat off auto-play at each hand start, a new deal after a bidding
    // round that nobody bid in included: the seats still on it are announced again.
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        if (seats_[chair].trustee)
            Broadcast(ServerTrustee{.chair = chair, .trustee = 1});
    }
    OpenTurn(firstBidder_);
}

std::chrono::milliseconds TableServer::TurnLimit(std::uint16_t chair) const
{
    const GameTimeLimits& limits = settings_.timeLimits;
    // Limits are in seconds and are widened to 64 bits before scaling.
    const auto seconds = [](std::uint16_t value) { return std::chrono::milliseconds{1000 * std::int64_t{value}}; };
    switch (status_) {
    case GAME_STATUS_CALL_SCORE:
        return seconds(limits.callScore);
    case GAME_STATUS_CALL_COLOR:
        return seconds(limits.callColor);
    case GAME_STATUS_SEND_CONCEAL:
        return seconds(limits.sendConceal);
    // E.g. an out-card limit of 30 gives a person 32 s and a computer 30 s.
    default:
        // A person's client plays for itself when its clock runs out; the server only
        // steps in when that play does not come.
        return seconds(limits.outCard) + (seats_[chair].computer ? std::chrono::milliseconds{0} : TableRules::kPlayGrace);
    }
}

void TableServer::OpenTurn(std::uint16_t chair)
{
    // Every task of the previous turn, a pending redeal included, is dropped before the new turn's
    // timers start.
    CancelTurnTasks();
    current_ = chair;
    // phaseStart_ is reset at each turn, and SceneFor reports the time elapsed since it.
    phaseStart_ = scheduler_.Now();
    ScheduleDeadline();
    // The deadline covers every chair, but the actor task runs only for computers and seats on
    // auto-play; people act through their clients.
    if (seats_[chair].computer || seats_[chair].trustee)
        ScheduleActor();
}

void TableServer::ScheduleDeadline()
{
    deadlineTask_ = scheduler_.Schedule(TurnLimit(current_), [this] {
        deadlineTask_ = ITableScheduler::kNoTask;
        OnDeadline();
    });
}

void TableServer::OnDeadline()
{
    // A deadline that fires after the hand ended or between turns does nothing.
    if (status_ == GAME_STATUS_FREE || current_ >= kGameChairCount)
        return;
    Seat& seat = seats_[current_];
    // A person the table plays for is on auto-play from now on, as the client tells its
    // user when its own clock runs out.
    if (status_ == GAME_STATUS_PLAY && !seat.computer && !seat.trustee) {
        seat.trustee = true;
        Broadcast(ServerTrustee{.chair = current_, .trustee = 1});
    }
    // A move the rules refused leaves the turn where it was: its time runs again.
    if (!ActForChair(seat.computer))
        ScheduleDeadline();
}

void TableServer::ScheduleActor()
{
    // Only one actor task is pending; a new one replaces the old.
    scheduler_.Cancel(actorTask_);
    actorTask_ = scheduler_.Schedule(settings_.thinkTime, [this] {
        actorTask_ = ITableScheduler::kNoTask;
        // The actor moves for whichever chair holds the turn when it fires.
        if (current_ < kGameChairCount)
            ActForChair(seats_[current_].computer);
    });
}

void TableServer::CancelTurnTasks()
{
    scheduler_.Cancel(deadlineTask_);
    scheduler_.Cancel(actorTask_);
    // The redeal pause is cancelled with the turn tasks, so ending a hand or opening a turn also
    // stops a pending deal.
    scheduler_.Cancel(dealTask_);
    deadlineTask_ = ITableScheduler::kNoTask;
    actorTask_ = ITableScheduler::kNoTask;
    dealTask_ = ITableScheduler::kNoTask;
}

PlayerView TableServer::ViewFor(std::uint16_t chair) const
{
    PlayerView view;
    view.logic = &logic_;
    view.chair = chair;
    view.hand = hands_[chair];
    view.banker = banker_;
    view.bestBid = bestBid_;
    view.trickLeader = trickLeader_;
    // trick_ keeps the last trick's plays until the next lead clears them, so they go into the
    // view only while a trick is in progress.
    if (trickPlays_ > 0)
        view.trick = trick_;
    return view;
}

std::optional<TableRefusal> TableServer::ComputerMove(std::uint16_t chair)
{
    // The computer's choice goes through the same handler as a client message, so a choice the
    // rules refuse comes back as a refusal.
    const PlayerView view = ViewFor(chair);
    switch (status_) {
    case GAME_STATUS_CALL_SCORE:
        return HandleCallScore(chair, ComputerPlayer::ChooseBid(view));
    case GAME_STATUS_CALL_COLOR:
        return HandleCallColor(chair, ComputerPlayer::ChooseTrumpColor(view));
    case GAME_STATUS_SEND_CONCEAL:
        return HandleSendConceal(chair, ComputerPlayer::ChooseBuryPositions(view));
    default:
        return HandleOutCard(chair, ComputerPlayer::ChoosePlay(view));
    }
}

std::optional<TableRefusal> TableServer::ExpiryMove(std::uint16_t chair)
{
    switch (status_) {
    case GAME_STATUS_CALL_SCORE:
        // The expiry moves are: a pass, the colour with the most plain cards, burying the dealt
        // bottom, or the hint's play.
        return HandleCallScore(chair, kPassBid);
    case GAME_STATUS_CALL_COLOR:
        return HandleCallColor(chair, TableRules::ExpiryTrumpColor(logic_, hands_[chair]));
    case GAME_STATUS_SEND_CONCEAL:
        // NameBanker appended the dealt bottom after the banker's dealt cards, so these positions
        // bury exactly the dealt bottom.
        return HandleSendConceal(chair, DealtBottomPositions());
    default:
        return HandleOutCard(chair, TableRules::ExpiryPlay(logic_, hands_[chair], CurrentLead()));
    }
}

bool TableServer::ActForChair(bool computer)
{
    // Having nothing to do counts as done.
    if (status_ == GAME_STATUS_FREE || current_ >= kGameChairCount)
        return true;
    const std::uint16_t chair = current_;
    // A computer first tries its own choice. If that is refused, the refusal is counted in
    // fallbacks_ and the expiry move is tried. A person on auto-play or out of time goes straight
    // to the expiry move.
    if (computer && !ComputerMove(chair).has_value())
        return true;
    if (computer)
        ++fallbacks_;
    if (!ExpiryMove(chair).has_value())
        return true;
    // If both moves are refused, fallbacks_ is counted again and false tells OnDeadline to run the
    // turn's time once more.
    ++fallbacks_;
    return false;
}

void TableServer::OnClientMessage(std::uint16_t chair, std::uint16_t subCommand, std::span<const std::uint8_t> body)
{
    std::optional<GameMessage> message;
    // Either kind of reader failure ends as an unreadable-body refusal instead of escaping.
    try {
        message = GameMessageReader::ReadMessage(subCommand, body);
    } catch (const CArchiveException&) {
    } catch (const GameMessageRefusal&) {
    }
    if (!message.has_value()) {
        Refuse(TableRefusal::UnreadableBody);
        return;
    }
    OnClientMessage(chair, *message);
}

void TableServer::OnClientMessage(std::uint16_t chair, const GameMessage& message)
{
    // A message from a chair outside the table or from an empty seat is refused before it is
    // dispatched.
    if (chair >= kGameChairCount || !seats_[chair].occupied) {
        Refuse(TableRefusal::EmptySeat);
        return;
    }
    // Each message type maps to its handler. A selected card needs no answer. Any type with no
    // handler here falls to the generic lambda and is refused as unreadable.
    const std::optional<TableRefusal> refusal = std::visit(
        Overloaded{
            [&](const ClientCallScore& call) { return HandleCallScore(chair, call.score); },
            [&](const ClientCallColor& call) { return HandleCallColor(chair, call.trumpColor); },
            [&](const ClientSendConceal& conceal) { return HandleSendConceal(chair, conceal.handPositions); },
            [&](const ClientOutCard& play) { return HandleOutCard(chair, play.cards); },
            [&](const ClientTrustee& trustee) { return HandleTrustee(chair, trustee.trustee != 0); },
            [&](const ClientSignalCard& signal) { return HandleSignalCard(chair, signal.cards); },
            [&](const ClientSelectCard&) { return std::optional<TableRefusal>{}; },
            [&](const ClientHurry& hurry) { return HandleHurry(chair, hurry.chair); },
            [&](const auto&) { return std::optional<TableRefusal>{TableRefusal::UnreadableBody}; },
        },
        message);
    if (refusal.has_value())
        Refuse(*refusal);
}

std::optional<TableRefusal> TableServer::CheckTurn(std::uint16_t chair, std::uint8_t status) const
{
    // The phase is checked before the turn, so a move in the wrong phase is reported as such even
    // from the chair in turn.
    if (status_ != status)
        return TableRefusal::WrongPhase;
    if (chair != current_)
        return TableRefusal::NotYourTurn;
    return std::nullopt;
}

std::optional<TableRefusal> TableServer::HandleCallScore(std::uint16_t chair, std::uint16_t bid)
{
    if (const auto refusal = CheckTurn(chair, GAME_STATUS_CALL_SCORE))
        return refusal;
    // An invalid bid is not refused but stands as a pass, e.g. 110 after a best of 100.
    if (!TableRules::IsValidBid(bid, bestBid_))
        bid = kPassBid;
    bids_[chair] = bid;
    hasBid_[chair] = true;
    if (bid != kPassBid) {
        bestBid_ = bid;
        bestChair_ = chair;
    }
    // The round ends at once on the lowest bid, since nothing can go below it, or when all four
    // chairs have spoken; each chair speaks once.
    const bool over = bid == kLowestBid ||
                      std::all_of(hasBid_.begin(), hasBid_.end(), [](bool done) { return done; });
    const std::uint16_t next = over ? kNoChair : TableRules::NextChair(chair);
    Broadcast(ServerCallScore{.callChair = chair, .score = bid, .nextChair = next});
    if (over)
        EndBidding();
    else
        OpenTurn(next);
    return std::nullopt;
}

void TableServer::EndBidding()
{
    CancelTurnTasks();
    current_ = kNoChair;
    // The best bidder becomes banker at the best bid.
    if (bestChair_ != kNoChair) {
        NameBanker(bestChair_, bestBid_);
        return;
    }
    ++passedDeals_;
    // After kPassedDealsForForcedBanker deals in a row without a bid, this deal's first bidder
    // becomes banker at the highest bid.
    if (passedDeals_ >= kPassedDealsForForcedBanker) {
        NameBanker(firstBidder_, kHighestBid);
        return;
    }
    // The last pass and the client's word that nobody bid stay readable before the new deal.
    dealTask_ = scheduler_.Schedule(TableRules::kRedealPause, [this] {
        dealTask_ = ITableScheduler::kNoTask;
        Deal();
    });
}

void TableServer::NameBanker(std::uint16_t banker, std::uint16_t bid)
{
    banker_ = banker;
    bid_ = bid;
    passedDeals_ = 0;
    // The bottom goes to the end of the banker's hand, where DealtBottomPositions expects it. Only
    // the banker's message carries the bottom cards.
    hands_[banker].insert(hands_[banker].end(), dealtBottom_.begin(), dealtBottom_.end());
    status_ = GAME_STATUS_CALL_COLOR;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        SendTo(chair, ServerBankerBottom{.banker = banker, .bottomCards = chair == banker ? dealtBottom_ : CardList{}});
    OpenTurn(banker);
}

std::optional<TableRefusal> TableServer::HandleCallColor(std::uint16_t chair, std::uint16_t color)
{
    if (const auto refusal = CheckTurn(chair, GAME_STATUS_CALL_COLOR))
        return refusal;
    // Only the four colour values in the high nibble pass, e.g. 0x10 or 0x30; 0x15 or a value
    // above spades is refused.
    if (color < CGameLogic::kColorDiamonds || color > CGameLogic::kColorSpades || (color & 0x0F) != 0)
        return TableRefusal::BadColor;
    trumpColor_ = static_cast<std::uint8_t>(color);
    logic_.SetTrumpColor(trumpColor_);
    status_ = GAME_STATUS_SEND_CONCEAL;
    Broadcast(ServerTrumpColor{.trumpColor = trumpColor_});
    // The banker keeps the turn in order to bury.
    OpenTurn(chair);
    return std::nullopt;
}

std::optional<TableRefusal> TableServer::HandleSendConceal(std::uint16_t chair,
                                                           const std::vector<std::uint8_t>& positions)
{
    if (const auto refusal = CheckTurn(chair, GAME_STATUS_SEND_CONCEAL))
        return refusal;
    CardList& hand = hands_[chair];
    std::vector<bool> taken(hand.size(), false);
    // There must be exactly kBottomCards positions, each inside the hand and none twice; otherwise
    // the request is refused and the hand is left untouched.
    if (positions.size() != TableRules::kBottomCards)
        return TableRefusal::BadPositions;
    for (std::uint8_t position : positions) {
        if (position >= hand.size() || taken[position])
            return TableRefusal::BadPositions;
        taken[position] = true;
    }
    buried_.clear();
    // Buried cards follow the order the positions were given in; the kept cards keep their order
    // in the hand.
    for (std::uint8_t position : positions)
        buried_.push_back(hand[position]);
    CardList kept;
    for (std::size_t index = 0; index < hand.size(); ++index) {
        if (!taken[index])
            kept.push_back(hand[index]);
    }
    hand = std::move(kept);
    status_ = GAME_STATUS_PLAY;
    // The banker leads the first trick.
    trickLeader_ = chair;
    for (std::uint16_t seat = 0; seat < kGameChairCount; ++seat)
        SendTo(seat, ServerGamePlay{.buriedCards = seat == chair ? buried_ : CardList{}});
    OpenTurn(chair);
    return std::nullopt;
}

CardList TableServer::CurrentLead() const
{
    // Empty while leading; otherwise the leader's play in this trick.
    return trickPlays_ == 0 ? CardList{} : trick_[trickLeader_];
}

std::vector<std::uint8_t> TableServer::DealtBottomPositions() const
{
    std::vector<std::uint8_t> positions(TableRules::kBottomCards);
    std::iota(positions.begin(), positions.end(), static_cast<std::uint8_t>(kDealtCardCount));
    return positions;
}

std::optional<TableRefusal> TableServer::HandleOutCard(std::uint16_t chair, const CardList& cards)
{
    if (const auto refusal = CheckTurn(chair, GAME_STATUS_PLAY))
        return refusal;
    const CardList lead = CurrentLead();
    // Holding is checked before legality, so cards the chair lacks are reported as not held rather
    // than as illegal.
    const std::optional<TableRefusal> refusal =
        !TableRules::HoldsAll(hands_[chair], cards)                       ? TableRefusal::CardsNotHeld
        : !TableRules::IsLegalPlay(logic_, cards, hands_[chair], lead) ? std::optional{TableRefusal::IllegalPlay}
                                                                           : std::nullopt;
    if (refusal.has_value()) {
        // The client took the cards off its row already: put it back in step.
        listener_.OnTableScene(chair, SceneFor(chair));
        return refusal;
    }
    const CardList sorted = TableRules::Sorted(logic_, cards);
    RemoveCards(hands_[chair], sorted);
    // The first play of a trick clears the previous trick's plays, which stayed visible until
    // then.
    if (trickPlays_ == 0) {
        for (CardList& play : trick_)
            play.clear();
        trickLeader_ = chair;
    }
    // Stored sorted, the form TrickWinner and the broadcast use.
    trick_[chair] = sorted;
    ++trickPlays_;
    const bool complete = trickPlays_ == kGameChairCount;
    const std::uint16_t next = complete ? kNoChair : TableRules::NextChair(chair);
    Broadcast(ServerOutCard{.outChair = chair,
                            .playType = logic_.AnalyseCards(sorted.data(), sorted.size()),
                            .cards = sorted,
                            .nextChair = next});
    if (complete)
        FinishTrick();
    else
        OpenTurn(next);
    return std::nullopt;
}

void TableServer::FinishTrick()
{
    // The winner takes the points of all four plays.
    const std::uint16_t winner = TableRules::TrickWinner(logic_, trick_, trickLeader_);
    std::uint16_t points = 0;
    for (const CardList& play : trick_)
        points = static_cast<std::uint16_t>(points + TableRules::Points(play));
    caughtPoints_[winner] = static_cast<std::uint16_t>(caughtPoints_[winner] + points);
    Broadcast(ServerTrickEnd{.winner = winner});
    // The lead's size is read before trickLeader_ moves to the winner; it sets the bottom
    // multiplier if this was the last trick.
    const std::size_t leadCount = trick_[trickLeader_].size();
    trickPlays_ = 0;
    trickLeader_ = winner;
    // An empty hand for the winner settles the hand; otherwise the winner leads the next trick.
    if (hands_[winner].empty()) {
        Settle(winner, leadCount);
        return;
    }
    OpenTurn(winner);
}

void TableServer::Settle(std::uint16_t lastWinner, std::size_t lastLeadCount)
{
    TableHandSummary summary;
    summary.banker = banker_;
    summary.bid = bid_;
    summary.caughtPoints = caughtPoints_;
    summary.multiplier = TableRules::BottomMultiplier(lastWinner, banker_, lastLeadCount);
    // E.g. with bid 100, 20 buried points and a defender winning the last trick with a pair, k =
    // 2, so D is the defenders' trick points plus 40.
    summary.defendersTotal =
        TableRules::DefendersTotal(caughtPoints_, banker_, TableRules::Points(buried_), summary.multiplier);
    summary.scores = TableRules::HandScores(banker_, bid_, summary.defendersTotal);
    summary.deals = deals_;

    ServerGameEnd end;
    end.endKind = GameEndKind::Normal;
    end.handScores = summary.scores;
    // The defenders' total travels in the end message's unusedWord field.
    end.unusedWord = summary.defendersTotal;
    end.bottomMultiplier = summary.multiplier;
    end.bottomCards = buried_;
    end.dealtHands = dealtHands_;
    end.dealtBottom = dealtBottom_;
    EndHand(end, summary);
}

void TableServer::EndHand(const ServerGameEnd& end, const TableHandSummary& summary)
{
    // The steps follow the listener's contract: the end message, then scores, then statuses, with
    // the summary last. A new start is scheduled only after that.
    CancelTurnTasks();
    status_ = GAME_STATUS_FREE;
    current_ = kNoChair;
    Broadcast(end);
    ++handsSettled_;
    lastHand_ = summary;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        Seat& seat = seats_[chair];
        // Auto-play ends with the hand; StartHand sets it again from autoPlayEveryHand.
        seat.trustee = false;
        seat.score += summary.scores[chair];
        listener_.OnUserScore(chair, seat.score);
    }
    // Every seat sits until the next hand is about to start: a client clears the trick of a
    // seat that turns ready, and the last hand stays on the table until then.
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        SetUserStatus(chair, kStatusSeated);
    listener_.OnHandSettled(summary);
    // If every seat is ready or readies itself, the next hand starts after autoStartPause;
    // otherwise SetReady starts it.
    if (PeopleReady())
        ScheduleHandStart(settings_.autoStartPause);
}

std::optional<TableRefusal> TableServer::HandleTrustee(std::uint16_t chair, bool on)
{
    Seat& seat = seats_[chair];
    // The flag is stored in every phase.
    seat.trustee = on;
    // Between hands a client switches its auto-play off by itself (the settlement ends it):
    // an answer would only tell the user again.
    if (status_ == GAME_STATUS_FREE && !on)
        return std::nullopt;
    Broadcast(ServerTrustee{.chair = chair, .trustee = static_cast<std::uint8_t>(on ? 1 : 0)});
    // The actor task is touched only for a person whose turn it is during a hand. Switching on
    // schedules the table's move; switching off cancels a pending one and leaves the deadline in
    // place.
    if (status_ == GAME_STATUS_FREE || chair != current_ || seat.computer)
        return std::nullopt;
    if (on)
        ScheduleActor();
    else
        scheduler_.Cancel(std::exchange(actorTask_, ITableScheduler::kNoTask));
    return std::nullopt;
}

std::optional<TableRefusal> TableServer::HandleSignalCard(std::uint16_t chair, const CardList& cards)
{
    // Kept per seat so SceneFor carries it, even between hands.
    seats_[chair].signalCards = cards;
    Broadcast(ServerSignalCard{.chair = chair, .cards = cards});
    return std::nullopt;
}

std::optional<TableRefusal> TableServer::HandleHurry(std::uint16_t chair, std::uint16_t hurried)
{
    // Only an occupied chair can be hurried, and the table only passes the message on.
    if (hurried >= kGameChairCount || !seats_[hurried].occupied)
        return TableRefusal::BadChair;
    Broadcast(ServerHurry{.hurryingChair = chair, .hurriedChair = hurried});
    return std::nullopt;
}

GameScene TableServer::SceneFor(std::uint16_t chair) const
{
    GameScene scene;
    // Status, limits, pack count and signals go out in every phase; everything else only during a
    // hand.
    scene.status = status_;
    scene.timeLimits = settings_.timeLimits;
    scene.packCount = logic_.GetPackCount();
    for (std::uint16_t seat = 0; seat < kGameChairCount; ++seat)
        scene.signalCards[seat] = seats_[seat].signalCards;
    if (status_ == GAME_STATUS_FREE)
        return scene;
    for (std::uint16_t seat = 0; seat < kGameChairCount; ++seat) {
        scene.trustee[seat] = seats_[seat].trustee ? 1 : 0;
        scene.handCounts[seat] = static_cast<std::uint16_t>(hands_[seat].size());
    }
    if (chair < kGameChairCount)
        scene.hands[chair] = hands_[chair];
    if (status_ == GAME_STATUS_CALL_SCORE) {
        scene.firstBidder = firstBidder_;
        scene.bestBidChair = bestChair_;
        scene.currentBidder = current_;
        scene.bids = bids_;
        scene.passedDeals = passedDeals_;
    } else {
        scene.banker = banker_;
        scene.bid = bid_;
    }
    if (status_ >= GAME_STATUS_SEND_CONCEAL)
        scene.trumpColor = trumpColor_;
    if (status_ == GAME_STATUS_PLAY) {
        // Only the banker sees the buried cards.
        if (chair == banker_)
            scene.buriedCards = buried_;
        // Trick cards are sent only while a trick is in progress, as in ViewFor.
        if (trickPlays_ > 0)
            scene.trickCards = trick_;
        scene.trickLeader = trickLeader_;
        scene.currentChair = current_;
        scene.caughtPoints = caughtPoints_;
    }
    // Whole seconds of the current turn, clamped into each field's range.
    const std::int64_t elapsed = (scheduler_.Now() - phaseStart_).count() / 1000;
    scene.elapsedByte = Saturated<std::uint8_t>(elapsed);
    scene.elapsedWord = Saturated<std::uint16_t>(elapsed);
    return scene;
}
