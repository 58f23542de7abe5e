#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Whether the client runs as the replay viewer, by one rule for the client and the kernel:
// the arguments (the command line without the program path) hold "-review" in any case.
inline bool HasReviewSwitch(std::string_view arguments)
{
    std::string upper(arguments);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.find("-REVIEW") != std::string::npos;
}

// The room kind that the hall names on the client's command line, read by one rule for the
// kernel and the client alike: the line split at single spaces, the first word that begins
// with "/ServerType:" (case-sensitive) gives the number after the colon, read as atol reads
// it and kept in 16 bits; no such word gives 0 (a points room).
inline std::uint16_t ServerTypeFromCommandLine(std::string_view commandLine)
{
    constexpr std::string_view key = "/ServerType:";
    while (!commandLine.empty()) {
        const std::size_t space = commandLine.find(' ');
        const std::string_view word = commandLine.substr(0, space);
        if (word.starts_with(key)) {
            const std::string number(word.substr(key.size()));
            return static_cast<std::uint16_t>(std::strtol(number.c_str(), nullptr, 10));
        }
        if (space == std::string_view::npos)
            break;
        commandLine.remove_prefix(space + 1);
    }
    return 0;
}
