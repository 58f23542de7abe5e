/*
 * Maps a path written with '\\' and in any letter case onto the file system. Resolve returns the
 * path as written when it exists. Otherwise it rebuilds the path from its root one segment at a
 * time, and FindSegment picks the exact entry or else the first entry that matches without regard
 * to case. After the first segment that matches nothing, the remaining segments are appended as
 * written.
 */
#include "platform/PathLookup.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

bool SameWithoutCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The entry of `folder` named `segment`, exactly or else without regard to case.
fs::path FindSegment(const fs::path& folder, const std::string& segment)
{
    std::error_code error;
    fs::path exact = folder / segment;
    // symlink_status is used, so a dangling link still counts as the exact entry.
    if (fs::exists(fs::symlink_status(exact, error)))
        return exact;
    // An unreadable folder sets `error` and yields no entries, so the name is kept as written.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
        std::string name = entry.path().filename().string();
        if (SameWithoutCase(name, segment))
            return folder / name;
    }
    return exact;
}

} // namespace

fs::path PathLookup::Resolve(std::string_view path)
{
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    fs::path written(text);
    std::error_code error;
    if (text.empty() || fs::exists(written, error))
        return written;

    fs::path found = written.root_path();
    bool lost = false;
    for (const fs::path& part : written.relative_path()) {
        std::string segment = part.string();
        if (segment.empty() || segment == ".") {
            continue;
        }
        // '..' is appended as written. After a miss no later segment can exist, so
        // "Data\\new\\a.txt" with only "data" present gives "data/new/a.txt".
        if (segment == ".." || lost) {
            found /= segment;
            continue;
        }
        found = FindSegment(found, segment);
        lost = !fs::exists(found, error);
    }
    return found;
}

fs::path PathLookup::Resolve(const fs::path& folder, std::string_view relative)
{
    std::string text(relative);
    std::replace(text.begin(), text.end(), '\\', '/');
    if (!text.empty() && text.front() == '/')
        return Resolve(text);
    return Resolve((folder / text).string());
}

} // namespace platform
