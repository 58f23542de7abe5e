/*
 * Measures and cuts UTF-8 text by GBK units. Units encodes the whole text, and PrefixBytes walks
 * character by character until the next one would pass the limit. Wrap and EllipsisKeep cut with
 * that prefix.
 */
#include "view/GbkTextCut.h"

#include "platform/GbkCodec.h"

namespace {

constexpr std::size_t EllipsisUnits = 3;

} // namespace

std::size_t GbkTextCut::Units(std::string_view utf8)
{
    return platform::GbkCodec::FromUtf8(utf8).size();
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
    // Fewer than two units could not hold a two-unit character, so the prefix would be empty and
    // the loop would never advance.
    if (utf8.empty() || unitsPerLine < 2)
        return lines;
    for (std::size_t remaining = Units(utf8); remaining > unitsPerLine;) {
        // For "ab中c" (5 units) at 3 units per line, the first line is "ab" and the last is "中c".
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
