/*
 * Cuts text to a byte limit, stepping back over UTF-8 continuation bytes so no character is split.
 */
#include "platform/Utf8Text.h"

namespace platform {

std::string_view Utf8Text::Cut(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return text.substr(0, length);
}

} // namespace platform
