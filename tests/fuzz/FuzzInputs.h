#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// What the corpus runners and the fuzz targets share: reading and writing sample files,
// and the inputs derived from a sample (every cut, and single-byte overwrites).
namespace fuzz_support {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::filesystem::path& path);
// A private folder for the files a target writes, removed at exit: in memory (/dev/shm)
// where there is one, since a target writes a file per input and disks sync truncations.
const std::filesystem::path& ScratchFolder();
void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Every regular file of the folders, in a fixed order.
std::vector<Bytes> FolderInputs(const std::vector<std::filesystem::path>& folders);

// Every proper prefix of the input, then the input with each byte from firstOverwrite on
// replaced by a few telling values.
std::vector<Bytes> DerivedInputs(const Bytes& input, std::size_t firstOverwrite);

} // namespace fuzz_support
