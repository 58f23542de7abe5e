#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

// The kernel's settings for a client test against the table the kernel hosts: the local
// user on auto-play, computer players without thinking time, a fixed shuffle. Leaving
// restores the feed-only kernel every other test of the program expects.
inline void UseLocalTable(std::uint32_t seed)
{
    unsetenv("MARDLE_KERNEL_EVENTS");
    setenv("MARDLE_AUTOPLAY", "1", 1);
    setenv("MARDLE_TABLE_THINK_MS", "0", 1);
    setenv("MARDLE_TABLE_SEED", std::to_string(seed).c_str(), 1);
}

inline void LeaveLocalTable()
{
    setenv("MARDLE_KERNEL_EVENTS", "feed", 1);
    unsetenv("MARDLE_AUTOPLAY");
    unsetenv("MARDLE_TABLE_THINK_MS");
    unsetenv("MARDLE_TABLE_SEED");
}
