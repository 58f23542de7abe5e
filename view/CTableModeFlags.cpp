/*
 * Holds the process-wide table modes. Replay mode is decided once from this process's arguments,
 * which are read from /proc/self/cmdline with the program path dropped. Play-animation starts on
 * and is changed later.
 */
#include "view/CTableModeFlags.h"

#include "interfaces/HallCommandLine.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

CTableModeFlags::CTableModeFlags(std::string_view arguments) : reviewMode_(HasReviewSwitch(arguments)) {}

std::string CTableModeFlags::ProcessArguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    return ArgumentsOf(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
}

std::string CTableModeFlags::ArgumentsOf(std::string_view commandLine)
{
    const std::size_t programEnd = commandLine.find('\0');
    if (programEnd == std::string_view::npos)
        return {};
    std::string arguments(commandLine.substr(programEnd + 1));
    if (!arguments.empty() && arguments.back() == '\0')
        arguments.pop_back();
    // For "game\0-review\0x\0" the path ends at the first NUL, the trailing NUL is dropped and the
    // rest becomes "-review x"; with no NUL at all there are no arguments.
    std::replace(arguments.begin(), arguments.end(), '\0', ' ');
    return arguments;
}

CTableModeFlags& CTableModeFlags::Instance()
{
    static CTableModeFlags flags(ProcessArguments());
    return flags;
}

// Replay mode must be known before the application object starts, as on the original
// platform where the flags were a static object.
namespace {
[[maybe_unused]] const CTableModeFlags& builtAtStart = CTableModeFlags::Instance();
}
