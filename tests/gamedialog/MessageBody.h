/*
 * Builds message bodies as little-endian byte vectors through chained calls, each appending to one
 * buffer and returning the same Body, which then converts to Bytes.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A body written byte by byte, for bodies the writers refuse to make.
class Body {
public:
    Body& Byte(std::uint8_t value)
    {
        bytes_.push_back(value);
        return *this;
    }
    Body& Word(std::uint16_t value) { return Byte(value & 0xFF).Byte(static_cast<std::uint8_t>(value >> 8)); }
    Body& Dword(std::uint32_t value)
    {
        return Word(static_cast<std::uint16_t>(value & 0xFFFF)).Word(static_cast<std::uint16_t>(value >> 16));
    }
    Body& Run(std::size_t count, std::uint8_t first)
    {
        for (std::size_t i = 0; i < count; ++i)
            Byte(static_cast<std::uint8_t>(first + i));
        return *this;
    }
    Body& Text(std::string_view text)
    {
        // The length goes in as a 16-bit word, truncated above 65535, then a zero word, then the
        // raw chars.
        Word(static_cast<std::uint16_t>(text.size())).Word(0);
        for (char c : text)
            Byte(static_cast<std::uint8_t>(c));
        return *this;
    }
    operator Bytes() const { return bytes_; }

private:
    Bytes bytes_;
};
