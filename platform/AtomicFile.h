#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Whole-file reads and writes for the program's own data files (replays, score history).
// A write goes to a temporary file beside the target, is flushed to the disk and then
// renamed over the target, so the target is always either the old file or the new one:
// a failed write leaves the old file whole. A link is written through. Paths go through
// PathLookup.
class AtomicFile {
public:
    // False, with the reason in `error`, when the file cannot be written; the old file
    // then stays as it was and no temporary file is left behind.
    static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);
    // False, with the reason in `error`, when the file cannot be read or is longer than
    // maxBytes (no more than that is ever held); `bytes` changes only on success.
    static bool Read(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                     std::string& error);
};

} // namespace platform
