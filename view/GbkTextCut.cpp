#include "view/GbkTextCut.h"

#include "platform/GbkCodec.h"

namespace {

constexpr std::size_t EllipsisUnits = 3;

bool IsContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whole when the lead byte starts a sequence that the text holds to its end.
bool IsWholeCharacterAt(std::string_view utf8, std::size_t offset)
{
    const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[offset]));
    if (length == 0 || offset + length > utf8.size())
        return false;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuationByte(static_cast<unsigned char>(utf8[offset + i])))
            return false;
    }
    return true;
}

} // namespace

std::size_t GbkTextCut::Units(std::string_view utf8)
{
    return platform::GbkCodec::FromUtf8(utf8).size();
}

bool GbkTextCut::IsWellFormed(std::string_view utf8)
{
    for (std::size_t offset = 0; offset < utf8.size();) {
        if (!IsWholeCharacterAt(utf8, offset))
            return false;
        offset += SequenceLength(static_cast<unsigned char>(utf8[offset]));
    }
    return true;
}

std::size_t GbkTextCut::PrefixBytes(std::string_view utf8, std::size_t units)
{
    std::size_t offset = 0;
    std::size_t used = 0;
    while (offset < utf8.size()) {
        const platform::GbkCodec::Character character = platform::GbkCodec::FirstCharacter(utf8.substr(offset));
        if (used + character.gbkBytes > units)
            break;
        used += character.gbkBytes;
        offset += character.utf8Bytes;
    }
    return offset;
}

std::vector<std::string_view> GbkTextCut::Wrap(std::string_view utf8, std::size_t unitsPerLine)
{
    std::vector<std::string_view> lines;
    if (utf8.empty() || unitsPerLine < 2)
        return lines;
    for (std::size_t remaining = Units(utf8); remaining > unitsPerLine;) {
        const std::string_view line = utf8.substr(0, PrefixBytes(utf8, unitsPerLine));
        lines.push_back(line);
        remaining -= Units(line);
        utf8.remove_prefix(line.size());
    }
    lines.push_back(utf8);
    return lines;
}

std::optional<std::string_view> GbkTextCut::EllipsisKeep(std::string_view utf8, std::size_t units)
{
    if (Units(utf8) <= units)
        return std::nullopt;
    const std::size_t keptUnits = units > EllipsisUnits ? units - EllipsisUnits : 0;
    return utf8.substr(0, PrefixBytes(utf8, keptUnits));
}
