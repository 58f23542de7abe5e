#pragma once

#include "table/ManualScheduler.h"
#include "table/TableServer.h"
#include "tests/table/TableHandChecker.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// Everything the table told the outside, in order, with the hand checker fed as it goes.
class TableRecorder final : public ITableListener {
public:
    struct Sent {
        std::uint16_t chair;
        GameMessage message;
    };

    void OnTableMessage(std::uint16_t chair, const GameMessage& message) override
    {
        messages.push_back({chair, message});
        checker.OnMessage(chair, message);
    }
    void OnTableScene(std::uint16_t chair, const GameScene& scene) override { scenes.emplace_back(chair, scene); }
    void OnUserStatus(std::uint16_t chair, std::uint8_t status) override { statuses.emplace_back(chair, status); }
    void OnUserScore(std::uint16_t chair, std::int32_t score) override { scores.emplace_back(chair, score); }
    void OnHandSettled(const TableHandSummary& summary) override { hands.push_back(summary); }

    // The messages one chair received, from the index on.
    template <typename Message>
    std::vector<Message> Received(std::uint16_t chair, std::size_t from = 0) const
    {
        std::vector<Message> found;
        for (std::size_t index = from; index < messages.size(); ++index) {
            if (messages[index].chair == chair && std::holds_alternative<Message>(messages[index].message))
                found.push_back(std::get<Message>(messages[index].message));
        }
        return found;
    }

    std::vector<Sent> messages;
    std::vector<std::pair<std::uint16_t, GameScene>> scenes;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> statuses;
    std::vector<std::pair<std::uint16_t, std::int32_t>> scores;
    std::vector<TableHandSummary> hands;
    TableHandChecker checker;
};

// A table on a manual clock. Seats are filled by the test; the clock runs only when told.
class TableFixture : public testing::Test {
protected:
    void MakeTable(TableSettings settings)
    {
        server = std::make_unique<TableServer>(scheduler, recorder, settings);
    }

    // Four computer players.
    void MakeComputerTable(std::uint32_t seed)
    {
        MakeTable(TableSettings{.seed = seed, .thinkTime = std::chrono::milliseconds{0}});
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            server->SeatComputer(chair, "Computer " + std::to_string(chair));
    }

    // Runs the clock until the table has settled that many hands; false when it stalls.
    bool RunHands(std::size_t hands, std::size_t stepLimit = 1'000'000)
    {
        std::size_t steps = 0;
        while (server->HandsSettled() < hands) {
            if (steps++ >= stepLimit || !scheduler.RunNext())
                return false;
        }
        return true;
    }

    void Send(std::uint16_t chair, const GameMessage& message) { server->OnClientMessage(chair, message); }

    std::array<GameScene, kGameChairCount> Scenes() const
    {
        std::array<GameScene, kGameChairCount> scenes;
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            scenes[chair] = server->SceneFor(chair);
        return scenes;
    }

    ManualScheduler scheduler;
    TableRecorder recorder;
    std::unique_ptr<TableServer> server;
};

// Four people who move only when the test says so; the table acts for them on expiry.
class PersonTable : public TableFixture {
public:
    void StartHand(std::uint32_t seed = 5)
    {
        MakeTable(TableSettings{.seed = seed, .thinkTime = std::chrono::milliseconds{0}});
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            server->SeatPerson(chair, "Person " + std::to_string(chair));
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            server->SetReady(chair);
        scheduler.RunUntilIdle(1);
        ASSERT_EQ(server->Status(), GAME_STATUS_CALL_SCORE);
    }

    // Bids 100 from the first bidder, the others pass: the first bidder is the banker.
    void ToTrumpChoice()
    {
        const std::uint16_t first = server->CurrentChair();
        Send(first, ClientCallScore{100});
        for (std::uint16_t step = 1; step < kGameChairCount; ++step)
            Send((first + step) % kGameChairCount, ClientCallScore{0});
        ASSERT_EQ(server->Status(), GAME_STATUS_CALL_COLOR);
    }

    void ToBurying()
    {
        ToTrumpChoice();
        Send(server->CurrentChair(), ClientCallColor{0x20});
        ASSERT_EQ(server->Status(), GAME_STATUS_SEND_CONCEAL);
    }

    void ToPlay()
    {
        ToBurying();
        Send(server->CurrentChair(), ClientSendConceal{{0, 1, 2, 3, 4, 5, 6, 7}});
        ASSERT_EQ(server->Status(), GAME_STATUS_PLAY);
    }

    const CardList& Hand(std::uint16_t chair) { return scene_ = server->SceneFor(chair), scene_.hands[chair]; }

    CGameLogic TrumpLogic()
    {
        CGameLogic logic;
        logic.SetTrumpColor(server->SceneFor(0).trumpColor);
        return logic;
    }

    GameScene scene_;
};
