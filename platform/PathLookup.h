#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Paths of the program's files are written with '\\' on the original platform and found
// whatever their case; this maps them onto the Linux file system.
class PathLookup {
public:
    // '\\' becomes '/', and each segment that does not exist as written is matched
    // against its folder without regard to ASCII case. Segments that match nothing are
    // kept as written, so the result also names a file that is about to be created.
    static std::filesystem::path Resolve(std::string_view path);
    // `relative` resolved against `folder`; an absolute `relative` stands on its own.
    static std::filesystem::path Resolve(const std::filesystem::path& folder, std::string_view relative);
};

} // namespace platform
