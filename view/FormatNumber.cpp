/*
 * Prints an int with showbase in hex or decimal and can then delete every "0x": 26 in base 16
 * gives "0x1a", or "1a" stripped. Decimal text is never changed.
 */
#include "view/FormatNumber.h"

#include <sstream>

namespace {

void RemoveHexPrefixes(std::string& text)
{
    for (std::size_t at = 0; at + 1 < text.size();) {
        if (text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X'))
            text.erase(at, 2);
        else
            ++at;
    }
}

} // namespace

std::string FormatNumber(int value, int base, bool stripPrefix)
{
    std::ostringstream stream;
    stream << std::showbase << (base == 16 ? std::hex : std::dec) << value;
    std::string text = stream.str();
    if (stripPrefix)
        RemoveHexPrefixes(text);
    return text;
}
