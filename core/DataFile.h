#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// The game's own data files (replays, score history) read and written whole, with the
// reason of a failure for the caller to report. Paths go through PathLookup; writes go
// through FileRewrite, so a failed write leaves the previous file whole.
class DataFile {
public:
    static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);
    // Refuses a file longer than maxBytes before reading it; `bytes` changes only on success.
    static bool Read(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                     std::string& error);
};
