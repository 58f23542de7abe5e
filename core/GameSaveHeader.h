#pragma once

#include <cstdint>

// The fixed 28 bytes at the start of a replay file: the product word (zero-terminated,
// the rest of the 16 bytes zero when written), the format version and two reserved words.
struct GameSaveHeader {
    static constexpr std::uint32_t kVersion = 0x1000;
    static constexpr char kProductWord[] = "Mardle";
    static constexpr std::size_t kSize = 28;

    char tag[16] = {};
    std::uint32_t version = kVersion;
    std::uint32_t reserved[2] = {};

    bool operator==(const GameSaveHeader&) const = default;
};
