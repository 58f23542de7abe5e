/*
 * Recognises look-on links in chat text. It trims blanks and matches the scheme
 * case-insensitively, then takes the command up to the first ':'. The argument is a user id,
 * optionally followed by a comma and an allow value. A number that does not fit its field rejects
 * the whole link.
 */
#include "panels/LookonLink.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr std::string_view Scheme = "Velmor://";
constexpr std::string_view Command = "RequestLookon";

bool SameWithoutCase(std::string_view text, std::string_view word)
{
    // strncasecmp compares without case; the size check first makes it a whole-word match.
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

// The decimal number at the start of the text as the field holds it (no digits: 0);
// nothing when the number does not fit the field, so that -1 never becomes 4294967295.
template <class Field>
std::optional<Field> DecimalIn(std::string_view text)
{
    const std::string digits(text);
    // errno is cleared so that an earlier ERANGE is not taken as this call's overflow.
    errno = 0;
    // strtoll stops at the first non-digit, so "12abc" reads as 12.
    const long long value = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || value < std::numeric_limits<Field>::min() || value > std::numeric_limits<Field>::max())
        return std::nullopt;
    return static_cast<Field>(value);
}

} // namespace

std::optional<LookonLink> LookonLink::Parse(std::string_view text)
{
    text = Trimmed(text);
    // A text no longer than the scheme has nothing after it and is rejected.
    if (text.size() <= Scheme.size() || !SameWithoutCase(text.substr(0, Scheme.size()), Scheme))
        return std::nullopt;
    text.remove_prefix(Scheme.size());
    const std::size_t colon = text.find(':');
    const std::string_view command = text.substr(0, colon);
    // Without a colon the argument is empty, so the text is rejected.
    const std::string_view argument = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    if (!SameWithoutCase(command, Command) || argument.empty())
        return std::nullopt;
    const std::size_t comma = argument.find(',');
    // "-1" is below zero and does not fit the user id, so the link is rejected.
    const std::optional<std::uint32_t> userId = DecimalIn<std::uint32_t>(argument.substr(0, comma));
    const std::optional<std::int32_t> allow
        = comma == std::string_view::npos ? 0 : DecimalIn<std::int32_t>(argument.substr(comma + 1));
    if (!userId || !allow)
        return std::nullopt;
    return LookonLink{*userId, *allow != 0};
}
