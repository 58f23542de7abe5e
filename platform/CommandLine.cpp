/*
 * Turns an argument list into one command-line text and back, under the quoting rules the header
 * gives. Join quotes only the arguments that need it and doubles backslashes where they meet a
 * quote. Split undoes that, so a quoted empty argument comes back as an empty string.
 */
#include "platform/CommandLine.h"

namespace platform {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v';
}

bool NeedsQuotes(std::string_view argument)
{
    // Unquoted, an empty argument would vanish between blanks when split.
    if (argument.empty())
        return true;
    for (char c : argument) {
        if (IsBlank(c) || c == '"')
            return true;
    }
    return false;
}

void AppendQuoted(std::string& line, std::string_view argument)
{
    line += '"';
    // Backslashes are counted and held back until the next character shows how many to write: for
    // a, backslash, quote, b this writes a, three backslashes, the quote, then b.
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote itself gets one more.
        line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    // The closing quote must stay a quote.
    line.append(backslashes * 2, '\\');
    line += '"';
}

} // namespace

std::string CommandLine::Join(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        if (NeedsQuotes(argument))
            AppendQuoted(line, argument);
        else
            line += argument;
    }
    return line;
}

std::vector<std::string> CommandLine::Split(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    std::size_t at = 0;
    const std::size_t end = commandLine.size();
    for (;;) {
        while (at < end && IsBlank(commandLine[at]))
            ++at;
        // Trailing blanks end here, so they never give an empty argument.
        if (at == end)
            return arguments;
        std::string argument;
        bool quoted = false;
        // A blank ends the argument only outside quotes, so a"b c"d is one argument, ab cd.
        while (at < end && (quoted || !IsBlank(commandLine[at]))) {
            std::size_t backslashes = 0;
            while (at < end && commandLine[at] == '\\') {
                ++backslashes;
                ++at;
            }
            if (at < end && commandLine[at] == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument += '"';
                } else if (quoted && at + 1 < end && commandLine[at + 1] == '"') {
                    argument += '"';
                    ++at;
                } else {
                    quoted = !quoted;
                }
                ++at;
                continue;
            }
            // Backslashes that are not followed by a quote are kept as they stand.
            argument.append(backslashes, '\\');
            if (at < end && (quoted || !IsBlank(commandLine[at])))
                argument += commandLine[at++];
        }
        arguments.push_back(std::move(argument));
    }
}

} // namespace platform
