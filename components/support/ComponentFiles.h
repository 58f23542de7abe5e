#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// Files of the stand-in components: paths relative to the component library's own folder
// (the platform folder), and texts handed out in the caller's buffers.
class ComponentFiles {
public:
    // The folder of the library that holds this code.
    static std::filesystem::path LibraryFolder();
    // `path` with '\\' or '/' in any case; a relative one is taken in the library's folder.
    static std::filesystem::path Resolve(std::string_view path);
    // The first of `names` that exists in `folder` (any case), or an empty path.
    static std::filesystem::path FindFile(const std::filesystem::path& folder,
                                          std::initializer_list<std::string_view> names);
    // Copies `text` into `buffer` of `size` bytes, NUL-terminated and cut on a whole
    // character; false without room.
    static bool CopyToBuffer(std::string_view text, char* buffer, std::uint32_t size);
};
