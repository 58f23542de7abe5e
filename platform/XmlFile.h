#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The one way the program reads an XML file (layouts, resources, GUI XML, add-in
// descriptions, the sound catalogue, skins): a regular file of at most `SizeLimit` bytes
// whose elements nest at most `DepthLimit` deep. The parser (TinyXML) recurses once per
// level, so the depth is counted first, without recursion, exactly as the parser will
// read the bytes.
class XmlFile {
public:
    static constexpr std::size_t SizeLimit = 4u << 20;
    static constexpr int DepthLimit = 256;

    // How the parser is told to read the bytes: the encoding decides what it skips as
    // white space and how far one character reaches, so the count must know it too.
    // Detect takes UTF-8 after a byte order mark or a declaration naming UTF-8 (or none),
    // and the legacy reading otherwise.
    enum class Encoding { Detect, Utf8, Legacy };

    // The file's bytes for the parser; nothing, with `error` naming the file and the
    // reason, when it is refused. A reader of files small by nature may set a lower size limit.
    static std::optional<std::string> Read(const std::filesystem::path& path, Encoding encoding, std::string& error,
                                           std::size_t sizeLimit = SizeLimit);
    // The deepest nesting of elements in `bytes` as the parser builds them, counting the
    // elements it opens before it gives up on a malformed text; the count stops once it
    // passes `DepthLimit`.
    static int NestingDepth(std::string_view bytes, Encoding encoding);
};

} // namespace platform
