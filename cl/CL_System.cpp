/*
 * Holds the process-wide clock and game folder as function-local statics made on first use.
 * get_time() keeps the low 32 bits of the current clock; resolve_file() picks base, else the game
 * folder, else neither, before the path lookup.
 */
#include "cl/CL_System.h"

#include <chrono>

#include "platform/PathLookup.h"

namespace {

uint64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CL_System::Clock& CurrentClock()
{
    static CL_System::Clock clock = SteadyMilliseconds;
    return clock;
}

std::filesystem::path& GameFolder()
{
    static std::filesystem::path folder;
    return folder;
}

} // namespace

unsigned int CL_System::get_time()
{
    return static_cast<unsigned int>(CurrentClock()());
}

void CL_System::set_clock(Clock clock)
{
    // An empty function falls back to steady_clock milliseconds, so get_time() always has a clock
    // to call.
    CurrentClock() = clock ? std::move(clock) : Clock(SteadyMilliseconds);
}

void CL_System::set_game_folder(const std::filesystem::path& folder)
{
    GameFolder() = folder;
}

const std::filesystem::path& CL_System::get_game_folder()
{
    return GameFolder();
}

std::filesystem::path CL_System::resolve_file(std::string_view name, const std::filesystem::path& base)
{
    const std::filesystem::path& folder = base.empty() ? GameFolder() : base;
    if (folder.empty()) return platform::PathLookup::Resolve(name);
    return platform::PathLookup::Resolve(folder, name);
}
