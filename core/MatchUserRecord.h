#pragma once

#include <array>
#include <cstdint>
#include <string>

// The own player's match record of the rank-information event: 1032 bytes, kept whole; the
// award reads its reward text and its consolation flag.
struct MatchUserRecord {
    static constexpr std::size_t kBytes = 1032;

    std::uint32_t kept0 = 0;                     // 0
    std::array<std::uint8_t, 1024> reward{};     // 4: GBK, ends at its first NUL or its end
    std::uint8_t consolation = 0;                // 1028
    std::array<std::uint8_t, 3> kept1029{};      // 1029..1031

    // The reward text in UTF-8, never read past its 1024 bytes.
    std::string RewardText() const;
};
