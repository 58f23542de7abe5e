/*
 * Passes well-formed UTF-8 through unchanged; any other input becomes an empty string.
 */
#include "view/Utf8ToAnsi.h"

#include "platform/GbkCodec.h"

std::string Utf8ToAnsi(std::string_view utf8)
{
    return platform::GbkCodec::IsUtf8(utf8) ? std::string(utf8) : std::string();
}
