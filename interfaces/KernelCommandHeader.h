#pragma once

#include <cstdint>

// The two words in front of every message the kernel delivers: main command 100 carries
// game messages, 101 frame messages.
struct KernelCommandHeader {
    std::uint16_t wMainCmdID;
    std::uint16_t wSubCmdID;
};

inline constexpr std::uint16_t MDM_GF_GAME = 100;
inline constexpr std::uint16_t MDM_GF_FRAME = 101;

static_assert(sizeof(KernelCommandHeader) == 4);
