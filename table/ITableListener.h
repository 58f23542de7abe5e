#pragma once

#include "core/GameMessages.h"
#include "core/GameScene.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A finished hand as the table saw it.
struct TableHandSummary {
    GameEndKind kind = GameEndKind::Normal;
    std::uint16_t banker = kNoChair;
    std::uint16_t bid = 0;
    std::array<std::uint16_t, kGameChairCount> caughtPoints{};
    std::uint8_t multiplier = 0;
    std::uint16_t defendersTotal = 0;
    ChairScores scores{};
    std::size_t deals = 0;
};

// What the table tells the outside: the game messages and scenes for one chair's client,
// and the user records it keeps (statuses, scores). The host passes them on to the
// clients it serves; computer chairs need none of it.
class ITableListener {
public:
    virtual void OnTableMessage(std::uint16_t chair, const GameMessage& message) = 0;
    virtual void OnTableScene(std::uint16_t chair, const GameScene& scene) = 0;
    virtual void OnUserStatus(std::uint16_t chair, std::uint8_t status) = 0;
    // The chair's total after a settlement.
    virtual void OnUserScore(std::uint16_t chair, std::int32_t score) = 0;
    // After the settlement's messages, scores and statuses; before the next hand is due.
    virtual void OnHandSettled(const TableHandSummary& summary) = 0;

protected:
    ~ITableListener() = default;
};
