#pragma once

#include "core/CGameLogic.h"
#include "core/GameMessages.h"
#include "core/GameScene.h"
#include "table/ITableListener.h"
#include "table/ComputerPlayer.h"
#include "table/ITableScheduler.h"
#include "table/TableRules.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

// Why a client message changed nothing.
enum class TableRefusal {
    UnreadableBody,  // not a client message, or its body is short or out of range
    EmptySeat,
    WrongPhase,
    NotYourTurn,
    BadColor,
    BadPositions,
    CardsNotHeld,
    IllegalPlay,
    BadChair,
};

struct TableSettings {
    std::uint32_t seed = 0;
    GameTimeLimits timeLimits = TableRules::kTimeLimits;
    // How long a computer player thinks, and how long the server waits before it moves
    // for a chair on auto-play.
    std::chrono::milliseconds thinkTime{800};
    // Players start each hand themselves (ready); otherwise the table starts the next hand
    // after this pause.
    bool manualStart = true;
    std::chrono::milliseconds autoStartPause{3000};
};

// The server side of one table: four seats, the hand from the deal to the settlement, the
// time limits, auto-play and the computer players. It is driven by the clients' messages,
// by the scheduler's tasks and by the host (seating, ready, leave), and tells the outside
// through its listener. A message that is not that chair's move now changes nothing.
class TableServer {
public:
    static constexpr std::uint8_t kStatusSeated = 2;
    static constexpr std::uint8_t kStatusReady = 3;
    static constexpr std::uint8_t kStatusPlaying = 5;

    struct Seat {
        bool occupied = false;
        bool computer = false;
        // Auto-play switched on by the table itself at every hand start.
        bool autoPlayEveryHand = false;
        std::string name;
        std::uint8_t status = 0;
        bool trustee = false;
        std::int32_t score = 0;
        CardList signalCards;
    };

    TableServer(ITableScheduler& scheduler, ITableListener& listener, TableSettings settings);
    ~TableServer();
    TableServer(const TableServer&) = delete;
    TableServer& operator=(const TableServer&) = delete;

    void SeatPerson(std::uint16_t chair, std::string name, bool autoPlayEveryHand = false);
    void SeatComputer(std::uint16_t chair, std::string name);
    // A person is ready; the hand starts once every seat is.
    void SetReady(std::uint16_t chair);
    // A person asks to leave; the computer players agree. A running hand is dismissed.
    void RequestLeave(std::uint16_t chair);

    // A client's message as it came off the wire.
    void OnClientMessage(std::uint16_t chair, std::uint16_t subCommand, std::span<const std::uint8_t> body);
    // A client's message already read.
    void OnClientMessage(std::uint16_t chair, const GameMessage& message);

    std::uint8_t Status() const { return status_; }
    // The scene as this chair's client is to see it now.
    GameScene SceneFor(std::uint16_t chair) const;
    const Seat& SeatAt(std::uint16_t chair) const { return seats_.at(chair); }
    std::uint16_t CurrentChair() const { return current_; }
    std::size_t HandsSettled() const { return handsSettled_; }
    const std::optional<TableHandSummary>& LastHand() const { return lastHand_; }
    const std::vector<TableRefusal>& Refusals() const { return refusals_; }
    // Computer or expiry moves the rules refused (the table's own faults; always 0).
    std::size_t Fallbacks() const { return fallbacks_; }

private:
    using Hands = std::array<CardList, kGameChairCount>;

    void Refuse(TableRefusal reason) { refusals_.push_back(reason); }
    void Broadcast(const GameMessage& message);
    void SendTo(std::uint16_t chair, const GameMessage& message);
    void SetUserStatus(std::uint16_t chair, std::uint8_t status);
    bool AllSeated() const;
    bool AllReady() const;
    // A seat the table makes ready itself, when the next hand is about to start: a computer
    // player, or anybody at a table that starts its hands without a start.
    bool ReadiesItself(const Seat& seat) const { return seat.computer || !settings_.manualStart; }
    // Every seat is taken and every person who starts the hands has pressed Start.
    bool PeopleReady() const;

    void ScheduleHandStart(std::chrono::milliseconds delay);
    void StartHand();
    void Deal();
    std::chrono::milliseconds TurnLimit(std::uint16_t chair) const;
    void OpenTurn(std::uint16_t chair);
    void ScheduleDeadline();
    void ScheduleActor();
    // Cancels the tasks of the hand in progress: the turn's deadline and actor, a new deal.
    void CancelTurnTasks();
    // The move of the chair whose turn it is: its computer player's, or the one the rules
    // make on expiry. A computer move the rules refuse falls back to the expiry move. False
    // when the rules refused that too and the turn stays where it was.
    bool ActForChair(bool computer);
    // The turn's time ran out.
    void OnDeadline();
    PlayerView ViewFor(std::uint16_t chair) const;
    std::optional<TableRefusal> ComputerMove(std::uint16_t chair);
    std::optional<TableRefusal> ExpiryMove(std::uint16_t chair);

    std::optional<TableRefusal> CheckTurn(std::uint16_t chair, std::uint8_t status) const;
    std::optional<TableRefusal> HandleCallScore(std::uint16_t chair, std::uint16_t bid);
    std::optional<TableRefusal> HandleCallColor(std::uint16_t chair, std::uint16_t color);
    std::optional<TableRefusal> HandleSendConceal(std::uint16_t chair, const std::vector<std::uint8_t>& positions);
    std::optional<TableRefusal> HandleOutCard(std::uint16_t chair, const CardList& cards);
    std::optional<TableRefusal> HandleTrustee(std::uint16_t chair, bool on);
    std::optional<TableRefusal> HandleSignalCard(std::uint16_t chair, const CardList& cards);
    std::optional<TableRefusal> HandleHurry(std::uint16_t chair, std::uint16_t hurried);

    void EndBidding();
    void NameBanker(std::uint16_t banker, std::uint16_t bid);
    void FinishTrick();
    void Settle(std::uint16_t lastWinner, std::size_t lastLeadCount);
    void EndHand(const ServerGameEnd& end, const TableHandSummary& summary);

    CardList CurrentLead() const;
    std::vector<std::uint8_t> DealtBottomPositions() const;

    ITableScheduler& scheduler_;
    ITableListener& listener_;
    TableSettings settings_;
    std::mt19937 random_;
    CGameLogic logic_;

    std::array<Seat, kGameChairCount> seats_{};
    std::uint8_t status_ = GAME_STATUS_FREE;
    std::uint16_t firstBidder_ = 0;
    std::uint16_t nextFirstBidder_ = 0;
    std::uint16_t current_ = kNoChair;
    std::array<std::uint16_t, kGameChairCount> bids_{};
    std::array<bool, kGameChairCount> hasBid_{};
    std::uint16_t bestBid_ = TableRules::kNoBid;
    std::uint16_t bestChair_ = kNoChair;
    std::uint8_t passedDeals_ = 0;
    std::size_t deals_ = 0;

    Hands hands_{};        // in the order the server dealt them, the bottom behind the banker's
    Hands dealtHands_{};
    CardList dealtBottom_;
    CardList buried_;
    std::uint16_t banker_ = kNoChair;
    std::uint16_t bid_ = 0;
    std::uint8_t trumpColor_ = 0;

    Hands trick_{};
    std::uint16_t trickLeader_ = kNoChair;
    std::size_t trickPlays_ = 0;
    std::array<std::uint16_t, kGameChairCount> caughtPoints_{};

    std::chrono::milliseconds phaseStart_{0};
    ITableScheduler::TaskId deadlineTask_ = ITableScheduler::kNoTask;
    ITableScheduler::TaskId actorTask_ = ITableScheduler::kNoTask;
    ITableScheduler::TaskId startTask_ = ITableScheduler::kNoTask;
    ITableScheduler::TaskId dealTask_ = ITableScheduler::kNoTask;

    std::size_t handsSettled_ = 0;
    std::optional<TableHandSummary> lastHand_;
    std::vector<TableRefusal> refusals_;
    std::size_t fallbacks_ = 0;
};
