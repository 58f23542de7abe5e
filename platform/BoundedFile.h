#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The reader of files that come from outside: only a regular file (never a device, a pipe
// or a folder, whatever a link points to), and only up to a size limit, so that a file
// linked to /dev/zero or a named pipe can neither exhaust memory nor hang the reader.
class BoundedFile {
public:
    // Whether the file may be read: a regular file of at most `limit` bytes. When not,
    // `refusal` says why, in words that follow the file's name.
    static bool Check(const std::filesystem::path& path, std::size_t limit, std::string& refusal);
    // The whole file under the same rule; nothing, with the reason, when it is refused,
    // cannot be opened or read, or grows beyond the limit while it is read.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t limit,
                                           std::string& refusal);
    // The file opened for reading under the same rule, for a reader that reads it in its own
    // way: a descriptor the caller closes, or -1 with the reason. A pipe is never waited for.
    static int Open(const std::filesystem::path& path, std::size_t limit, std::string& refusal);
    // The rest of a file the caller opened and checked (Open, or a writer that holds it locked),
    // under the same limit; the descriptor stays open.
    static std::optional<std::string> ReadRest(int descriptor, std::size_t limit, std::string& refusal);
};

} // namespace platform
