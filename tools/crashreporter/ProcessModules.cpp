/*
 * Builds the list of file-backed modules of a process from its /proc/<pid>/maps text and turns
 * addresses into module offsets. Parse keeps only mappings whose path starts with "/" and merges
 * all mappings of one path into one module whose range spans them. It also records each mapping
 * with its module's index. A module's load bias comes from the ELF header read through
 * RemoteMemory at its mapping with file offset 0. Find scans the mappings in order and subtracts
 * the owning module's bias.
 */
#include "tools/crashreporter/ProcessModules.h"

#include <elf.h>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace crashreporter {
namespace {

struct MapLine {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t fileOffset = 0;
    std::string path;
};

// One line of /proc/<pid>/maps: "start-end perms offset dev inode path"; the path may
// hold blanks.
std::optional<MapLine> ParseMapLine(const std::string& line)
{
    std::istringstream fields(line);
    MapLine parsed;
    std::string range, permissions, offset, device, inode;
    if (!(fields >> range >> permissions >> offset >> device >> inode))
        return std::nullopt;
    const auto dash = range.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    try {
        parsed.start = std::stoull(range.substr(0, dash), nullptr, 16);
        parsed.end = std::stoull(range.substr(dash + 1), nullptr, 16);
        parsed.fileOffset = std::stoull(offset, nullptr, 16);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // After the five fields, leading blanks are skipped and the rest of the line, blanks included,
    // becomes the path. Anonymous mappings leave it empty.
    std::getline(fields >> std::ws, parsed.path);
    return parsed;
}

// Where the file's own addresses land in the process: its header, mapped at `headerStart`,
// gives the address of its first loaded segment. Without a readable ELF header the file's
// offsets are its addresses.
std::uint64_t LoadBias(const RemoteMemory& memory, std::uint64_t headerStart)
{
    Elf64_Ehdr header{};
    if (!memory.Read(headerStart, &header, sizeof header) || std::string_view(reinterpret_cast<char*>(header.e_ident), 4) != ELFMAG
        || header.e_phentsize != sizeof(Elf64_Phdr))
        return headerStart;
    // With 4096-byte pages the mask clears the low 12 bits of p_vaddr.
    const std::uint64_t pageMask = ~static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE) - 1);
    for (unsigned index = 0; index < header.e_phnum; ++index) {
        Elf64_Phdr segment{};
        if (!memory.Read(headerStart + header.e_phoff + index * sizeof segment, &segment, sizeof segment))
            break;
        // Take a position-independent program whose first loaded segment has p_vaddr 0 and which
        // is mapped at 0x555555554000: it gets that address as its bias, so 0x555555555123 becomes
        // offset 0x1123. A fixed-address program mapped at its own p_vaddr gets bias 0.
        if (segment.p_type == PT_LOAD && segment.p_offset == 0)
            return headerStart - (segment.p_vaddr & pageMask);
    }
    return headerStart;
}

} // namespace

ProcessModules ProcessModules::Read(const RemoteMemory& memory)
{
    std::ifstream file("/proc/" + std::to_string(memory.ProcessId()) + "/maps");
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), memory);
}

ProcessModules ProcessModules::Parse(const std::string& maps, const RemoteMemory& memory)
{
    ProcessModules result;
    std::map<std::string, std::size_t> indexByPath;
    std::istringstream lines(maps);
    std::string line;
    while (std::getline(lines, line)) {
        const auto mapping = ParseMapLine(line);
        if (!mapping || mapping->path.empty() || mapping->path.front() != '/')
            continue;
        // try_emplace gives the existing index for a path seen before, or a new one. A new
        // module's bias starts as its first mapping's start until an offset-0 mapping sets it.
        auto [found, added] = indexByPath.try_emplace(mapping->path, result.modules_.size());
        if (added)
            result.modules_.push_back({mapping->path, mapping->start, mapping->end, mapping->start});
        Module& module = result.modules_[found->second];
        module.start = std::min(module.start, mapping->start);
        module.end = std::max(module.end, mapping->end);
        if (mapping->fileOffset == 0)
            module.loadBias = LoadBias(memory, mapping->start);
        result.mappings_.push_back({mapping->start, mapping->end, found->second});
    }
    return result;
}

std::optional<ProcessModules::Location> ProcessModules::Find(std::uint64_t address) const
{
    for (const Mapping& mapping : mappings_) {
        if (address >= mapping.start && address < mapping.end) {
            const Module& module = modules_[mapping.module];
            return Location{&module, address - module.loadBias};
        }
    }
    return std::nullopt;
}

} // namespace crashreporter
