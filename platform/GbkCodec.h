#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The one place where text crosses between the program's UTF-8 and the GBK bytes of
// game messages, replay and score files, INI and XML files.
class GbkCodec {
public:
    // Bytes that are not GBK become U+FFFD, one per bad byte; decoding never fails.
    static std::string ToUtf8(std::string_view gbk);
    // True when every byte belongs to a whole UTF-8 character.
    static bool IsUtf8(std::string_view text);
    // Characters GBK cannot hold, and bytes that are not UTF-8, become '?'.
    static std::string FromUtf8(std::string_view utf8);

    // Orders two UTF-8 texts as their GBK bytes order, byte by byte as unsigned values, a
    // text before every longer text it begins: negative, 0 or positive. This is the order of
    // names wherever the game's lists sort them; UTF-8 orders Chinese characters otherwise
    // (啊 goes before 中 in GBK and after it in UTF-8).
    static int Compare(std::string_view firstUtf8, std::string_view secondUtf8);

    // The first character of a UTF-8 text as FromUtf8 converts it: the bytes it takes in
    // the text and the bytes it becomes in GBK ("€" one, a Chinese character two, a
    // character GBK lacks or bytes that are not UTF-8 one '?'). Both 0 for an empty text.
    struct Character {
        std::size_t utf8Bytes;
        std::size_t gbkBytes;
    };
    static Character FirstCharacter(std::string_view utf8);
};

} // namespace platform
