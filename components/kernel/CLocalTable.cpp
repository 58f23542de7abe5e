/*
 * Runs a local game table of the local user and computer players on a TableServer, and relays
 * between it and the client through the feed. Start seats every chair and queues the round
 * information, the table flags and the local chair's scene. What the client sends goes to the
 * server as the local chair, and the server's callbacks return as queued sink events or socket
 * messages, of which only the local chair's reach the client. The scheduler's gate is itself a
 * queued event, so a delay starts only once the client has read everything queued before it.
 * Settled hands are counted to close the window or to press start on auto-play.
 */
#include "components/kernel/CLocalTable.h"

#include "components/kernel/CKernelUserItem.h"
#include "core/GameMessageWriter.h"
#include "interfaces/IKernelTestFeed.h"

#include <charconv>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr std::uint16_t kGameMainCommand = 100;
constexpr std::uint32_t kFirstComputerUserId = 9001;
constexpr std::chrono::milliseconds kLongestAutoStartPause{3000};

// The computer players, each with a look of his own (face values 0 to 5 men, 6 to 11 women)
// and the gender that goes with it (1 a man, 2 a woman).
struct ComputerPlayer {
    const char* name;
    std::uint32_t faceId;
    std::uint8_t gender;
};
constexpr ComputerPlayer kComputers[] = {{"电脑甲", 8, 2}, {"电脑乙", 3, 1}, {"电脑丙", 10, 2}};

// Parses the whole variable as a base-10 number. Unset, empty, trailing characters ("12x"), a sign
// for an unsigned type or a value out of range all give nullopt, so callers fall back to their
// defaults.
template <typename Number>
std::optional<Number> EnvironmentNumber(const char* name)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    Number value{};
    const char* end = text + std::char_traits<char>::length(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

LocalTableOptions LocalTableOptions::FromEnvironment()
{
    LocalTableOptions options;
    // Without a valid seed each run draws one from random_device, so shuffles differ between runs.
    options.seed = EnvironmentNumber<std::uint32_t>("MARDLE_TABLE_SEED").value_or(std::random_device{}());
    if (const auto think = EnvironmentNumber<std::uint32_t>("MARDLE_TABLE_THINK_MS"))
        options.thinkTime = std::chrono::milliseconds{*think};
    // Only exactly 1 turns auto-play on; 2 leaves it off.
    options.autoPlay = EnvironmentNumber<int>("MARDLE_AUTOPLAY").value_or(0) == 1;
    // Zero counts as unset, so the window never closes by count.
    if (const auto hands = EnvironmentNumber<std::size_t>("MARDLE_CLOSE_AFTER_HANDS"); hands && *hands > 0)
        options.closeAfterHands = *hands;
    return options;
}

TableSettings CLocalTable::SettingsOf(const LocalTableOptions& options)
{
    TableSettings settings;
    settings.seed = options.seed;
    settings.thinkTime = options.thinkTime;
    // Every hand waits for the local user's start; on auto-play the table gives it once
    // the client has caught up with the settlement (PressStartWhenCaughtUp).
    settings.manualStart = true;
    // Example: a think time of 500 ms gives 2000 ms, while the default 800 ms gives 3200 ms, which
    // is capped at 3000 ms.
    settings.autoStartPause = std::min(kLongestAutoStartPause, 4 * options.thinkTime);
    return settings;
}

CLocalTable::CLocalTable(IKernelTestFeed& feed, CKernelUserItem& local, LocalTableOptions options)
    : feed_(feed),
      local_(local),
      localChair_(static_cast<std::uint16_t>(local.GetChairID() % kGameChairCount)),
      options_(options),
      scheduler_([this](std::function<void()> startDelay) {
          // The scheduler's gate: a timer's start is queued behind every event already in the
          // feed, so it runs only once the client has read them. scheduler_ is declared before
          // server_, so it exists when server_ receives it.
          feed_.QueueSinkEvent([startDelay = std::move(startDelay)](IClientKernelSink4&) { startDelay(); });
      }),
      server_(scheduler_, *this, SettingsOf(options))
{
}

CLocalTable::~CLocalTable() = default;

void CLocalTable::Start()
{
    // OnUserStatus and OnUserScore look up the chair in users_, so every chair gets an entry here,
    // the local one first.
    users_[localChair_] = &local_;
    server_.SeatPerson(localChair_, local_.GetNickName(), options_.autoPlay);
    KernelUserSetup mine = local_.Spec();
    // The local item takes the status the server gave its seat and keeps the rest of its own
    // setup.
    mine.status = server_.SeatAt(localChair_).status;
    local_.Assign(mine);

    // computer walks kComputers in chair order, skipping the local chair, and gives each computer
    // user a consecutive id from 9001.
    std::size_t computer = 0;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        if (chair == localChair_)
            continue;
        KernelUserSetup setup;
        setup.userId = kFirstComputerUserId + static_cast<std::uint32_t>(computer);
        setup.nickname = kComputers[computer].name;
        setup.faceId = kComputers[computer].faceId;
        setup.gender = kComputers[computer].gender;
        ++computer;
        setup.tableId = mine.tableId;
        setup.chair = chair;
        // Computer players are seated ready, so only the local user's start holds a hand back.
        setup.status = TableServer::kStatusReady;
        server_.SeatComputer(chair, setup.nickname);
        users_[chair] = static_cast<CKernelUserItem*>(feed_.AddUser(setup));
    }

    feed_.QueueSinkEvent([](IClientKernelSink4& sink) { sink.OnRoundInfo(0, TableRules::kHandsRequired, 0, 0); });
    // The client's flag tells it whether to wait for a manual start. It is off on auto-play, where
    // the table presses start itself.
    const auto flags = GameMessageWriter::WriteBody(
        ServerTableFlags{.keepSeat = 0, .manualStart = static_cast<std::uint8_t>(options_.autoPlay ? 0 : 1)});
    feed_.QueueSocketMessage(kGameMainCommand, SUB_S_TABLE_FLAGS, flags.data(), static_cast<std::uint16_t>(flags.size()));
    // The scene comes after the round information and the flags.
    QueueScene(server_.SceneFor(localChair_));
    if (options_.autoPlay)
        PressStartWhenCaughtUp();
}

// The pause counts once the client has read the settlement, so that what it answers to
// the last hand (its auto-play switched off) reaches the table before the next hand starts.
void CLocalTable::PressStartWhenCaughtUp()
{
    // Example: with the default think time, the local chair is set ready 3000 ms after the client
    // has caught up.
    scheduler_.Schedule(SettingsOf(options_).autoStartPause, [this] { server_.SetReady(localChair_); });
}

void CLocalTable::QueueScene(const GameScene& scene)
{
    const auto body = GameMessageWriter::WriteBody(scene);
    feed_.QueueGameScene(scene.status, 0, body.data(), static_cast<std::uint16_t>(body.size()));
}

void CLocalTable::OnGameData(std::uint16_t subCommand, std::span<const std::uint8_t> body)
{
    server_.OnClientMessage(localChair_, subCommand, body);
}

void CLocalTable::OnUserReady()
{
    server_.SetReady(localChair_);
}

void CLocalTable::OnStandupRequest()
{
    server_.RequestLeave(localChair_);
    // The answer comes from the chair after the local one, a computer player, with 1 as its
    // answer.
    const std::uint16_t answering = TableRules::NextChair(localChair_);
    feed_.QueueSinkEvent([answering](IClientKernelSink4& sink) { sink.OnStandupAnswer(1, answering); });
}

void CLocalTable::OnTableMessage(std::uint16_t chair, const GameMessage& message)
{
    // Messages for computer chairs are dropped; their moves are made inside the server.
    if (chair != localChair_)
        return;
    const auto body = GameMessageWriter::WriteMessage(message);
    feed_.QueueSocketMessage(kGameMainCommand, GameMessageWriter::SubCommandOf(message), body.data(),
                             static_cast<std::uint16_t>(body.size()));
}

void CLocalTable::OnTableScene(std::uint16_t chair, const GameScene& scene)
{
    if (chair == localChair_)
        QueueScene(scene);
}

void CLocalTable::OnUserStatus(std::uint16_t chair, std::uint8_t status)
{
    CKernelUserItem* user = users_[chair];
    // The previous status is read and the item updated only when the event is delivered, so events
    // queued earlier still see the old status.
    feed_.QueueSinkEvent([user, chair, status](IClientKernelSink4& sink) {
        const std::uint8_t previous = user->GetUserStatus();
        user->SetStatus(status);
        sink.OnEventUserNetState(user, chair, previous, 0);
    });
}

void CLocalTable::OnUserScore(std::uint16_t chair, std::int32_t score)
{
    CKernelUserItem* user = users_[chair];
    feed_.QueueSinkEvent([user, chair, score](IClientKernelSink4& sink) {
        // The score is also set on delivery, keeping it in step with the events queued before it.
        user->SetScore(score);
        sink.OnEventUserScore(user, chair, 0);
    });
}

void CLocalTable::OnHandSettled(const TableHandSummary& summary)
{
    // Only normal ends count towards hands played and towards the closing limit.
    if (summary.kind != GameEndKind::Normal)
        return;
    const auto played = static_cast<std::int32_t>(++handsSettled_);
    feed_.QueueSinkEvent([played](IClientKernelSink4& sink) { sink.OnRoundPlayed(played); });
    // Example: with a limit of 2, the second normal hand queues the close and does not press
    // start, even on auto-play.
    if (options_.closeAfterHands && handsSettled_ >= *options_.closeAfterHands)
        feed_.QueueSinkEvent([](IClientKernelSink4& sink) { sink.CloseGameFrame(0); });
    else if (options_.autoPlay)
        PressStartWhenCaughtUp();
}
