#pragma once

#include <cstdint>
#include <filesystem>

namespace testing_support {

// Where the parts of a 64-bit ELF library lie in its file, for tests that cut a copy of it
// inside one of them.
struct LibraryLayout {
    std::uint64_t programHeadersStart = 0;
    std::uint64_t firstSegmentStart = 0; // of the loaded segments
    std::uint64_t firstSegmentSize = 0;  // its bytes in the file
    std::uint64_t lastSegmentEnd = 0;

    static LibraryLayout Of(const std::filesystem::path& library);
};

} // namespace testing_support
