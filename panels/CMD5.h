#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// An MD5 context (RFC 1321): feed bytes with `Update`, take the 16-byte digest once with
// `Final`. Used for identifiers only, never for security. Computed here rather than by the
// system's crypto library, which the program would otherwise load at every start for this
// one digest.
class CMD5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    void Update(const void* data, std::size_t size);
    // The digest of everything fed; the context is spent afterwards.
    Digest Final();

private:
    void Transform(const std::uint8_t* block);

    std::array<std::uint32_t, 4> state_{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    std::uint64_t bitCount_ = 0;
    std::array<std::uint8_t, 64> buffer_{};
};

// The MD5 digest of the text's bytes as 32 lowercase hexadecimal characters.
std::string GetStringMD5(std::string_view text);
