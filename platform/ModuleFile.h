#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// A library file checked before the system's loader maps it. The loader opens a named pipe
// and waits for a writer (for good: its open is restarted after every signal), and maps a
// file cut short as if it were whole, so that the first touch of a missing page ends the
// process with SIGBUS. Neither may reach it.
class ModuleFile {
public:
    // Far above any library of the program or the platform, even with its debug symbols; the
    // check itself reads only the file's headers.
    static constexpr std::size_t SizeLimit = 256u << 20;

    // Whether the file may be handed to the loader: a regular file of at most `SizeLimit`
    // bytes that, when it is a 64-bit ELF file, holds its header tables and every segment
    // whole. Other files are left to the loader, which refuses them in its own words. When
    // not, `refusal` says why, in words that follow the file's name.
    static bool Check(const std::filesystem::path& path, std::string& refusal);
};

} // namespace platform
