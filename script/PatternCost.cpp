#include "script/PatternCost.h"

#include <algorithm>
#include <cctype>

namespace {

// Whether the byte belongs to the class of '%' and `letter`, as Lua's patterns read it:
// the upper-case letter of a class is its complement, any other letter stands for itself.
bool InClass(unsigned char byte, unsigned char letter)
{
    bool in = false;
    switch (std::tolower(letter)) {
    case 'a': in = std::isalpha(byte) != 0; break;
    case 'c': in = std::iscntrl(byte) != 0; break;
    case 'd': in = std::isdigit(byte) != 0; break;
    case 'l': in = std::islower(byte) != 0; break;
    case 'p': in = std::ispunct(byte) != 0; break;
    case 's': in = std::isspace(byte) != 0; break;
    case 'u': in = std::isupper(byte) != 0; break;
    case 'w': in = std::isalnum(byte) != 0; break;
    case 'x': in = std::isxdigit(byte) != 0; break;
    case 'z': in = byte == 0; break;
    default: return byte == letter;
    }
    return std::isupper(letter) != 0 ? !in : in;
}

// The end of the set that starts with '[' at `start` (one past its ']'); npos for a set
// without an end, which Lua refuses.
std::size_t SetEnd(std::string_view pattern, std::size_t start)
{
    std::size_t at = start + 1;
    if (at < pattern.size() && pattern[at] == '^')
        ++at;
    // The first character is a member even when it is ']'.
    do {
        if (at >= pattern.size())
            return std::string_view::npos;
        if (pattern[at++] == '%')
            ++at;
    } while (at < pattern.size() && pattern[at] != ']');
    return at < pattern.size() ? at + 1 : std::string_view::npos;
}

// Whether the byte belongs to the set `set`, written from its '[' to its ']'.
bool InSet(unsigned char byte, std::string_view set)
{
    std::size_t at = 1;
    const bool complement = set[at] == '^';
    if (complement)
        ++at;
    const std::size_t end = set.size() - 1;
    for (; at < end; ++at) {
        const auto here = static_cast<unsigned char>(set[at]);
        if (here == '%' && at + 1 < end) {
            if (InClass(byte, static_cast<unsigned char>(set[++at])))
                return !complement;
        } else if (at + 2 < end && set[at + 1] == '-') {
            if (here <= byte && byte <= static_cast<unsigned char>(set[at + 2]))
                return !complement;
            at += 2;
        } else if (here == byte) {
            return !complement;
        }
    }
    return complement;
}

// The longest run of the subject's bytes that all match.
template <class Matches>
double LongestRun(std::string_view subject, Matches matches)
{
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char byte : subject) {
        run = matches(static_cast<unsigned char>(byte)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest);
}

} // namespace

double PatternCost::SearchSteps(std::string_view subject, std::string_view pattern, bool anchors, double enough)
{
    const double length = static_cast<double>(subject.size());
    std::size_t at = 0;
    // One try at every start, each through every item of the pattern.
    double tries = length + 1;
    if (anchors && !pattern.empty() && pattern[0] == '^') {
        tries = 1;
        at = 1;
    }
    double items = 1;
    // Looking for the runs reads the subject once per repeated item.
    double reading = 0;
    while (at < pattern.size() && tries * items + reading <= enough) {
        const char first = pattern[at];
        if (first == '(' || first == ')') {
            ++at;
            continue;
        }
        ++items;
        // The item's end, and what it matches.
        std::size_t end = at + 1;
        bool escaped = false;
        std::string_view set;
        if (first == '%' && at + 1 < pattern.size()) {
            const auto letter = static_cast<unsigned char>(pattern[at + 1]);
            if (letter == 'b' || std::isdigit(letter) != 0) {
                // A balance or a back-reference reads on without trying again.
                tries *= length + 1;
                at += letter == 'b' ? 4 : 2;
                continue;
            }
            if (letter == 'f') {
                at = SetEnd(pattern, at + 2);
                continue;
            }
            escaped = true;
            end = at + 2;
        } else if (first == '[') {
            end = SetEnd(pattern, at);
            if (end == std::string_view::npos)
                break;
            set = pattern.substr(at, end - at);
        }
        const char quantifier = end < pattern.size() ? pattern[end] : '\0';
        if (quantifier == '*' || quantifier == '+' || quantifier == '-') {
            const auto letter = static_cast<unsigned char>(pattern[at + 1]);
            double run = length;
            if (escaped)
                run = LongestRun(subject, [letter](unsigned char byte) { return InClass(byte, letter); });
            else if (!set.empty())
                run = LongestRun(subject, [set](unsigned char byte) { return InSet(byte, set); });
            else if (first != '.')
                run = LongestRun(subject, [first](unsigned char byte) { return byte == static_cast<unsigned char>(first); });
            reading += length;
            tries *= run + 1;
            ++end;
        } else if (quantifier == '?') {
            tries *= 2;
            ++end;
        }
        at = end;
    }
    return tries * items + reading;
}
