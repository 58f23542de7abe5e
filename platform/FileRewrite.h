#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Rewrites a small file of the user's (an option file) without ever losing it: the new
// bytes go to a temporary file beside it that then takes its place in one step, with the
// old file's permissions and owner. A symbolic link is written through: the file it points
// to is replaced and the link stays. A file that may not be read or written, or has no write
// permission for anyone, was made so on purpose and is never replaced.
//
// The temporary file is named ".<file name>.XXXXXX" and held locked while it is written, so
// that a rewrite killed on the way leaves a file of that pattern that nobody holds.
class FileRewrite {
public:
    // The file `path` names once every symbolic link on the way has been followed; `path`
    // itself when it is no link. A link to a missing file names that missing file.
    static std::filesystem::path FinalTarget(const std::filesystem::path& path);
    // An option file is small; a larger one is refused like one that cannot be read.
    static constexpr std::size_t OptionFileLimit = 1 << 20;
    // What a rewrite starts from: the file's bytes, empty for a file that does not exist
    // yet, nothing (with errno set) when the file is there but is no regular file, is larger
    // than `OptionFileLimit`, may not be read or written, or has no write permission for
    // anyone (then it must be left alone).
    static std::optional<std::string> ReadForRewrite(const std::filesystem::path& target);
    // Makes `bytes` the content of `target` (a final target, see above); a new file gets
    // the process's usual permissions. False, with errno set, when it could not be stored
    // or the file must be left alone; nothing is left behind then.
    static bool Store(const std::filesystem::path& target, std::string_view bytes);
    // Why `target` could not be read or written, errno `error` as the attempt left it: a
    // folder or a pipe in its place is not a matter of permissions, whatever errno says.
    static std::string FailureReason(const std::filesystem::path& target, int error);
    // The log's line for a rewrite of `target` that failed with errno `error`:
    // "cannot write <target>: <reason>", and "; the previous file is kept" while it is there.
    static std::string FailureReport(const std::filesystem::path& target, int error);
    // Removes from `folder` the temporary files that killed rewrites of the files named
    // `isOwnFile` left behind: regular files of exactly the temporary pattern that no
    // running rewrite holds. Nothing else is touched.
    static void RemoveLeftovers(const std::filesystem::path& folder,
                                const std::function<bool(std::string_view fileName)>& isOwnFile);
};

} // namespace platform
