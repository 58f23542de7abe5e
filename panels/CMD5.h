#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

// An MD5 context (RFC 1321) on the system's crypto library: feed bytes with `Update`, take
// the 16-byte digest once with `Final`. Used for identifiers only, never for security.
class CMD5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    CMD5();
    ~CMD5();
    CMD5(const CMD5&) = delete;
    CMD5& operator=(const CMD5&) = delete;

    void Update(const void* data, std::size_t size);
    // The digest of everything fed; the context is spent afterwards.
    Digest Final();

private:
    evp_md_ctx_st* context_;
};

// The MD5 digest of the text's bytes as 32 lowercase hexadecimal characters.
std::string GetStringMD5(std::string_view text);
