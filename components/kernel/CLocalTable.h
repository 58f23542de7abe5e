#pragma once

#include "components/kernel/CQtTableScheduler.h"
#include "table/ITableListener.h"
#include "table/TableServer.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

class CKernelUserItem;
class IKernelTestFeed;

// How the local table runs, from the environment: MARDLE_TABLE_SEED (the shuffle's seed;
// random when unset), MARDLE_TABLE_THINK_MS (the computer players' pause), MARDLE_AUTOPLAY=1
// (the local user on auto-play from the first hand, hands starting by themselves) and
// MARDLE_CLOSE_AFTER_HANDS=N (close the window after N settled hands).
struct LocalTableOptions {
    std::uint32_t seed = 0;
    std::chrono::milliseconds thinkTime{800};
    bool autoPlay = false;
    std::optional<std::size_t> closeAfterHands;

    static LocalTableOptions FromEnvironment();
};

// The table the stand-in kernel hosts in the client's process: the local user and three
// computer players. It speaks to the client only through the kernel's ordinary queue of
// events (the feed), in the order a room's server would: the computer users enter, the
// round information and the table flags come before the scene, statuses and scores
// change through their events with the user item updated as each is delivered.
class CLocalTable final : public ITableListener {
public:
    CLocalTable(IKernelTestFeed& feed, CKernelUserItem& local, LocalTableOptions options);
    ~CLocalTable();
    CLocalTable(const CLocalTable&) = delete;
    CLocalTable& operator=(const CLocalTable&) = delete;

    // Seats everybody and queues the sitting-down events; after the room record and the
    // local user's enter.
    void Start();

    // What the local client sends.
    void OnGameData(std::uint16_t subCommand, std::span<const std::uint8_t> body);
    void OnUserReady();
    // The table's answer to a leave request: the computer players agree.
    void OnStandupRequest();
    std::size_t RefusalCount() const { return server_.Refusals().size(); }

    void OnTableMessage(std::uint16_t chair, const GameMessage& message) override;
    void OnTableScene(std::uint16_t chair, const GameScene& scene) override;
    void OnUserStatus(std::uint16_t chair, std::uint8_t status) override;
    void OnUserScore(std::uint16_t chair, std::int32_t score) override;
    void OnHandSettled(const TableHandSummary& summary) override;

private:
    static TableSettings SettingsOf(const LocalTableOptions& options);
    void QueueScene(const GameScene& scene);
    void PressStartWhenCaughtUp();

    IKernelTestFeed& feed_;
    CKernelUserItem& local_;
    std::uint16_t localChair_;
    LocalTableOptions options_;
    std::array<CKernelUserItem*, kGameChairCount> users_{};
    CQtTableScheduler scheduler_;
    TableServer server_;
    std::size_t handsSettled_ = 0;
};
