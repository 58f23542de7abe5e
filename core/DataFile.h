#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The game's own data files (replays, score history) read and written whole, with the
// reason of a failure for the caller to report. Paths go through PathLookup; writes go
// through FileRewrite, so a failed write leaves the previous file whole, and a file the
// user made read-only is left alone.
class DataFile {
public:
    static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);
    // Gives `change` the file's bytes as they are now and writes the bytes it makes, while
    // the file is held under an exclusive lock (flock) from the read to the rename of the new
    // file over it; so clients that change one file at once each add to what the others
    // wrote. A writer that waited on a file replaced meanwhile starts again on the new one.
    // A missing file is made empty and held the same way: `change` then gets no bytes.
    // `change` returns false, with its reason, to write nothing (bytes it cannot read).
    using Change = std::function<bool(std::span<const std::uint8_t> current, std::vector<std::uint8_t>& next,
                                      std::string& error)>;
    static bool Update(const std::filesystem::path& path, std::size_t maxBytes, const Change& change,
                       std::string& error);
    // Moves a file the client could not read out of the way under a name that keeps it,
    // "<name>.damaged-<local time as YYYYMMDD-HHMMSS>" in its folder, never over another file.
    // False, with the reason and the file left where it was, when it cannot be moved.
    static bool SetAside(const std::filesystem::path& path, std::time_t now, std::filesystem::path& kept,
                         std::string& error);
    // Why a read gave nothing: the file is missing, its permissions forbid reading it (a file
    // to leave alone), or it was refused (no regular file, too long, an error while reading).
    enum class ReadFailure { None, Missing, NotPermitted, Refused };
    // Refuses a file longer than maxBytes before reading it; `bytes` changes only on success.
    // The error names the file and says why ("cannot read <file>: it is not a regular file"),
    // and `failure`, when given, which kind of failure it was.
    static bool Read(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                     std::string& error, ReadFailure* failure = nullptr);
};
