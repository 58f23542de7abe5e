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
