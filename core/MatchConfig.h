#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The match configuration the server sends when the client enters a match room: the first
// 112 bytes of the match-information record (little-endian), then a u32 count and that many
// u32 values. The bytes the client does not read are kept as they came.
struct MatchConfig {
    static constexpr std::size_t kBytes = 112;
    static constexpr std::uint32_t ModeStaged = 1;
    static constexpr std::uint32_t ModeRoundRobin = 2;
    static constexpr std::uint32_t ModeTeam = 3;
    static constexpr std::uint32_t SignUpLimited = 2;

    std::uint32_t matchNumber = 0;             // 0: names the match folder
    std::array<std::uint8_t, 64> name{};       // 4: GBK, ends at its first NUL or its end
    std::uint32_t mode = 0;                    // 68
    std::array<std::uint8_t, 12> kept72{};     // 72..83
    std::uint32_t signUpKind = 0;              // 84
    std::uint32_t signUpLimit = 0;             // 88
    std::array<std::uint8_t, 20> kept92{};     // 92..111
    std::vector<std::uint32_t> values;         // count at 112, values from 116

    // The match name in UTF-8, never read past its 64 bytes.
    std::string Name() const;
};
