#include "platform/ModuleFile.h"

#include "platform/BoundedFile.h"

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Whether `count` entries of `size` bytes from `offset` lie within a file of `fileSize`
// bytes, without overflow.
bool Within(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t fileSize)
{
    if (offset > fileSize)
        return false;
    return count == 0 || size <= (fileSize - offset) / count;
}

bool ReadAt(int descriptor, void* buffer, std::size_t size, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = pread(descriptor, static_cast<char*>(buffer) + done, size - done,
                                    static_cast<off_t>(offset + done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

bool IsOwnElfKind(const unsigned char* identity, std::size_t length)
{
    return length >= EI_NIDENT && std::memcmp(identity, ELFMAG, SELFMAG) == 0 && identity[EI_CLASS] == ELFCLASS64
        && identity[EI_DATA] == (std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB);
}

// The header tables lie in the file, and every segment's bytes in the file are there.
bool IsWhole(int descriptor, const Elf64_Ehdr& header, std::uint64_t fileSize)
{
    if (header.e_phnum > 0
        && (header.e_phentsize != sizeof(Elf64_Phdr)
            || !Within(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr), fileSize)))
        return false;
    // With more sections than the header can count, the first section header holds the count.
    const std::uint64_t sections = header.e_shoff != 0 && header.e_shnum == 0 ? 1 : header.e_shnum;
    if (sections > 0
        && (header.e_shentsize != sizeof(Elf64_Shdr) || !Within(header.e_shoff, sections, sizeof(Elf64_Shdr), fileSize)))
        return false;
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!ReadAt(descriptor, segments.data(), segments.size() * sizeof(Elf64_Phdr), header.e_phoff))
        return false;
    for (const Elf64_Phdr& segment : segments) {
        if (!Within(segment.p_offset, 1, segment.p_filesz, fileSize))
            return false;
    }
    return true;
}

// A 64-bit ELF file of this machine's byte order must be whole; any other file is passed
// on as it is.
bool IsWholeWhereElf(int descriptor)
{
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        return false;
    Elf64_Ehdr header{};
    const ssize_t headerBytes = pread(descriptor, &header, sizeof header, 0);
    if (headerBytes <= 0 || !IsOwnElfKind(header.e_ident, static_cast<std::size_t>(headerBytes)))
        return true;
    return headerBytes == sizeof header && IsWhole(descriptor, header, static_cast<std::uint64_t>(status.st_size));
}

} // namespace

bool ModuleFile::Check(const std::filesystem::path& path, std::string& refusal)
{
    std::string fileRefusal;
    const int descriptor = BoundedFile::Open(path, SizeLimit, fileRefusal);
    if (descriptor < 0) {
        refusal = "the file " + fileRefusal;
        return false;
    }
    const bool whole = IsWholeWhereElf(descriptor);
    close(descriptor);
    if (!whole)
        refusal = "damaged";
    return whole;
}

} // namespace platform
