#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// Table texts are measured and cut in the units of their GBK bytes, as the codec of
// platform/ writes them: one for an ASCII character or "€", two for a Chinese character,
// one '?' for a character GBK lacks. Lines and ellipses therefore fall where the game's
// other clients put them, and a cut never splits a character.
class GbkTextCut {
public:
    // Units of a UTF-8 text: the length of its GBK bytes.
    static std::size_t Units(std::string_view utf8);
    // Bytes of the longest prefix of whole characters that holds at most `units` units.
    static std::size_t PrefixBytes(std::string_view utf8, std::size_t units);
    // Lines of at most `unitsPerLine` units each, every line but the last as full as whole
    // characters allow. Empty when the text is empty or a line holds fewer than two units.
    static std::vector<std::string_view> Wrap(std::string_view utf8, std::size_t unitsPerLine);
    // Nothing when the text fits in `units` units; otherwise the part that stays in front
    // of "...": at most `units` - 3 units (none when `units` is 3 or less).
    static std::optional<std::string_view> EllipsisKeep(std::string_view utf8, std::size_t units);
};
