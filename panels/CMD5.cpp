/*
 * Computes MD5 over bytes fed in any number of pieces. Update gathers them in a 64-byte buffer,
 * runs Transform on each full block and keeps a running bit count. Final pads with 0x80, zeros and
 * the bit length, then writes state_ out least significant byte first. GetStringMD5 runs one
 * context over text cut at its first NUL and spells the digest in lowercase hexadecimal.
 */
#include "panels/CMD5.h"

#include <bit>
#include <cstring>

namespace {

// The sines of RFC 1321's table T: floor(2^32 * |sin(i + 1)|).
constexpr std::array<std::uint32_t, 64> Sines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The rotation of each step, four to a round.
constexpr std::array<int, 16> Shifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// Reads four bytes as one word, least significant first, whatever the machine's byte order.
std::uint32_t LittleEndianWord(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
        | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

void CMD5::Transform(const std::uint8_t* block)
{
    std::array<std::uint32_t, 16> words{};
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = LittleEndianWord(block + 4 * i);
    auto [a, b, c, d] = state_;
    for (int step = 0; step < 64; ++step) {
        // Each of the four rounds of 16 steps has its own mixing function and word order: step 20
        // uses word (5*20+1)%16 = 5, and step 40 uses (3*40+5)%16 = 13.
        const int round = step / 16;
        std::uint32_t mixed = 0;
        int word = 0;
        if (round == 0) {
            mixed = (b & c) | (~b & d);
            word = step;
        } else if (round == 1) {
            mixed = (d & b) | (~d & c);
            word = (5 * step + 1) % 16;
        } else if (round == 2) {
            mixed = b ^ c ^ d;
            word = (3 * step + 5) % 16;
        } else {
            mixed = c ^ (b | ~d);
            word = (7 * step) % 16;
        }
        const std::uint32_t rotated = std::rotl(a + mixed + Sines[step] + words[word], Shifts[round * 4 + step % 4]);
        // The registers shift one place each step, and only b takes in the new value.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    // The block's result is added to the state rather than replacing it, so each block builds on
    // those before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void CMD5::Update(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The fill level comes from the count before it grows: after 70 bytes fed, 6 bytes wait in the
    // buffer.
    std::size_t used = (bitCount_ / 8) % buffer_.size();
    bitCount_ += static_cast<std::uint64_t>(size) * 8;
    while (size > 0) {
        const std::size_t taken = std::min(size, buffer_.size() - used);
        std::memcpy(buffer_.data() + used, bytes, taken);
        used += taken;
        bytes += taken;
        size -= taken;
        if (used == buffer_.size()) {
            Transform(buffer_.data());
            used = 0;
        }
    }
}

CMD5::Digest CMD5::Final()
{
    // A one bit, zeros to 56 bytes of the last block, then the length in bits.
    std::array<std::uint8_t, 8> length{};
    // The length is taken before padding, since each Update of the padding also adds to bitCount_.
    for (std::size_t i = 0; i < length.size(); ++i)
        length[i] = static_cast<std::uint8_t>(bitCount_ >> (8 * i));
    static constexpr std::uint8_t one = 0x80;
    static constexpr std::array<std::uint8_t, 64> zeros{};
    Update(&one, 1);
    const std::size_t used = (bitCount_ / 8) % buffer_.size();
    // Pads so that the length lands in bytes 56 to 63. With 3 bytes of text, used is 4 after the
    // 0x80 byte and 52 zeros follow. With 57 bytes, used is 58 and 120-58 = 62 zeros spill into a
    // second block.
    Update(zeros.data(), (used <= 56 ? 56 : 120) - used);
    Update(length.data(), length.size());
    Digest digest{};
    for (std::size_t i = 0; i < digest.size(); ++i)
        digest[i] = static_cast<std::uint8_t>(state_[i / 4] >> (8 * (i % 4)));
    return digest;
}

std::string GetStringMD5(std::string_view text)
{
    // The text is a C string to its first NUL, as callers hand it over.
    text = text.substr(0, text.find('\0'));
    CMD5 md5;
    md5.Update(text.data(), text.size());
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (std::uint8_t byte : md5.Final()) {
        // The high nibble goes first, then the low one: byte 0xA5 gives 'a' then '5'.
        hex += hexDigits[byte >> 4];
        hex += hexDigits[byte & 0x0F];
    }
    return hex;
}
