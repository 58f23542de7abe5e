#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A look-on link that the platform writes into the chat:
// "Velmor://RequestLookon:<user id>[,<allow>]", scheme and command in any case. The user id
// is a 32-bit unsigned number, allow a 32-bit signed one; a number outside its field makes
// the text no link.
struct LookonLink {
    std::uint32_t userId = 0;
    bool allow = false;

    // Nothing for any other text.
    static std::optional<LookonLink> Parse(std::string_view text);
};
