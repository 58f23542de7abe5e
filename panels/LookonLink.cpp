#include "panels/LookonLink.h"

#include <strings.h>

#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view Scheme = "Velmor://";
constexpr std::string_view Command = "RequestLookon";

bool SameWithoutCase(std::string_view text, std::string_view word)
{
    return text.size() == word.size() && strncasecmp(text.data(), word.data(), word.size()) == 0;
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

long DecimalOf(std::string_view text)
{
    return std::strtol(std::string(text).c_str(), nullptr, 10);
}

} // namespace

std::optional<LookonLink> LookonLink::Parse(std::string_view text)
{
    text = Trimmed(text);
    if (text.size() <= Scheme.size() || !SameWithoutCase(text.substr(0, Scheme.size()), Scheme))
        return std::nullopt;
    text.remove_prefix(Scheme.size());
    const std::size_t colon = text.find(':');
    const std::string_view command = text.substr(0, colon);
    const std::string_view argument = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    if (!SameWithoutCase(command, Command) || argument.empty())
        return std::nullopt;
    const std::size_t comma = argument.find(',');
    LookonLink link;
    link.userId = static_cast<std::uint32_t>(DecimalOf(argument.substr(0, comma)));
    link.allow = comma != std::string_view::npos && DecimalOf(argument.substr(comma + 1)) != 0;
    return link;
}
