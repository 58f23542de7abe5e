#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The one way the program reads an XML file (layouts, resources, GUI XML, add-in
// descriptions, the sound catalogue, skins): a regular file of at most `SizeLimit` bytes
// whose elements nest at most `DepthLimit` deep. The depth is checked on the bytes, without
// recursion, before the parser (which recurses once per level) sees them.
class XmlFile {
public:
    static constexpr std::size_t SizeLimit = 4u << 20;
    static constexpr int DepthLimit = 256;

    // The file's bytes for the parser; nothing, with `error` naming the file and the
    // reason, when it is refused. A reader of files small by nature may set a lower size limit.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error,
                                           std::size_t sizeLimit = SizeLimit);
    // The deepest nesting of elements in `bytes`, counted as the parser would open them and
    // never less; the count stops once it passes `DepthLimit`.
    static int NestingDepth(std::string_view bytes);
};

} // namespace platform
