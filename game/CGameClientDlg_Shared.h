#pragma once

#include "game/CGameClientView.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// What the game dialog's source files share: a few constants and texts, and a body's bytes.
namespace game_dialog {

using Button = CGameClientView::Button;
using Screen = CGameClientView::Screen;
using SeatFlag = CGameClientView::SeatFlag;

// A best call above every bid: all five call buttons enabled.
constexpr std::uint16_t AllCallsOpen = 200;
constexpr std::uint16_t MatchServerType = 4;
constexpr std::uint32_t ChatRed = 0x0000FF;
// A line to the program's log.
void Log(const std::string& text);

inline std::span<const std::uint8_t> Bytes(const void* data, std::uint16_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return {bytes, bytes != nullptr ? size : std::size_t{0}};
}

} // namespace game_dialog
