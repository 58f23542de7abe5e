#pragma once

#include <array>

// The table's sounds in the game folder's "Sound/", loaded when the game dialog starts and
// played by their names.
inline constexpr std::array<const char*, 12> GameSoundFiles = {
    "GAME_START.wav", "out_card.wav", "GAME_warn.wav",  "GAME_win.wav",  "GAME_lost.wav", "GAME_end.wav",
    "Dispatchcard.wav", "CallUser.wav", "Firework.wav", "Flower.wav", "Love.wav",      "ThrowEgg.wav",
};
