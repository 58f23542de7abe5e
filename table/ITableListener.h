#pragma once

#include "game/GameMessages.h"
#include "game/GameScene.h"

#include <cstdint>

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

protected:
    ~ITableListener() = default;
};
