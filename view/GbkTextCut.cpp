#include "view/GbkTextCut.h"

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

} // namespace

GbkTextCut::Character GbkTextCut::CharacterAt(std::string_view utf8, std::size_t offset)
{
    const auto lead = static_cast<unsigned char>(utf8[offset]);
    const std::size_t length = SequenceLength(lead);
    if (length == 1)
        return {1, 1};
    const bool complete = length != 0 && offset + length <= utf8.size();
    for (std::size_t i = 1; complete && i < length; ++i) {
        if (!IsContinuationByte(static_cast<unsigned char>(utf8[offset + i])))
            return {1, 1};
    }
    return complete ? Character{length, 2} : Character{1, 1};
}

std::size_t GbkTextCut::Units(std::string_view utf8)
{
    std::size_t units = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const Character character = CharacterAt(utf8, offset);
        units += character.units;
        offset += character.bytes;
    }
    return units;
}

bool GbkTextCut::IsWellFormed(std::string_view utf8)
{
    for (std::size_t offset = 0; offset < utf8.size();) {
        const Character character = CharacterAt(utf8, offset);
        if (character.bytes == 1 && static_cast<unsigned char>(utf8[offset]) >= 0x80)
            return false;
        offset += character.bytes;
    }
    return true;
}

std::size_t GbkTextCut::PrefixBytes(std::string_view utf8, std::size_t units)
{
    std::size_t offset = 0;
    std::size_t used = 0;
    while (offset < utf8.size()) {
        const Character character = CharacterAt(utf8, offset);
        if (used + character.units > units)
            break;
        used += character.units;
        offset += character.bytes;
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
