#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

// Process-wide services of the 2D library: the millisecond clock that animations, timers
// and the frame tick share, and where relative file names are found.
class CL_System {
public:
    using Clock = std::function<uint64_t()>;

    // Milliseconds of the library clock. 32 bits wrap like the original platform's tick
    // count; elapsed times are computed by unsigned subtraction.
    static unsigned int get_time();
    // Replaces the clock, e.g. with one a test advances by hand; an empty function restores
    // the steady system clock.
    static void set_clock(Clock clock);

    static void set_game_folder(const std::filesystem::path& folder);
    static const std::filesystem::path& get_game_folder();
    // A file name as the program writes it ('\\', any case), relative names taken against
    // `base`, or against the game folder when `base` is empty.
    static std::filesystem::path resolve_file(std::string_view name, const std::filesystem::path& base = {});
};
