#pragma once

#include "tools/crashreporter/RemoteMemory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crashreporter {

// The files mapped into the crashed process (the program and its shared libraries), from
// its memory map. An address inside one is told as the module and the offset that the
// module's own symbols use, so that a symboliser (addr2line -e <module> <offset>) finds it.
class ProcessModules {
public:
    struct Module {
        std::string path;
        std::uint64_t start = 0;  // lowest mapped address
        std::uint64_t end = 0;    // one past the highest
        std::uint64_t loadBias = 0;  // added to the file's own addresses where it is mapped
    };
    struct Location {
        const Module* module;
        std::uint64_t offset;
    };

    // Reads the process's map; empty when it cannot be read.
    static ProcessModules Read(const RemoteMemory& memory);
    // The same from the text of a map, for a process whose ELF headers `memory` reads.
    static ProcessModules Parse(const std::string& maps, const RemoteMemory& memory);

    const std::vector<Module>& Modules() const { return modules_; }
    // Only addresses inside a mapping of a module have a location.
    std::optional<Location> Find(std::uint64_t address) const;

private:
    struct Mapping {
        std::uint64_t start;
        std::uint64_t end;
        std::size_t module;
    };

    std::vector<Module> modules_;
    std::vector<Mapping> mappings_;
};

} // namespace crashreporter
