#pragma once

#include <string_view>

namespace platform {

// Texts that the original kept in fixed byte arrays are cut to the array's size here.
class Utf8Text {
public:
    // The longest start of `text` of at most `maxBytes` bytes that ends on a whole character.
    static std::string_view Cut(std::string_view text, std::size_t maxBytes);
};

} // namespace platform
