/*
 * Reads a 64-bit ELF file's header and then its program header table. It records where that table
 * starts, the first loaded segment's offset and file size, and the furthest file offset any loaded
 * segment reaches.
 */
#include "tests/support/LibraryLayout.h"

#include <elf.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace testing_support {

LibraryLayout LibraryLayout::Of(const std::filesystem::path& library)
{
    std::ifstream file(library, std::ios::binary);
    Elf64_Ehdr header{};
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    file.seekg(static_cast<std::streamoff>(header.e_phoff));
    file.read(reinterpret_cast<char*>(segments.data()),
              static_cast<std::streamsize>(segments.size() * sizeof(Elf64_Phdr)));
    LibraryLayout layout;
    layout.programHeadersStart = header.e_phoff;
    bool first = true;
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type != PT_LOAD)
            continue;
        if (first) {
            layout.firstSegmentStart = segment.p_offset;
            layout.firstSegmentSize = segment.p_filesz;
            first = false;
        }
        // Ends are compared, not taken from the last entry: segments at 0x0 with size 0x1000 and
        // at 0x2000 with size 0x500 give 0x2500, whatever their order.
        layout.lastSegmentEnd = std::max(layout.lastSegmentEnd, segment.p_offset + segment.p_filesz);
    }
    return layout;
}

} // namespace testing_support
