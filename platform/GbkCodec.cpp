#include "platform/GbkCodec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace platform {
namespace {

// Windows code page 936 is what the original files were written in; glibc knows it
// under that name (it maps 0x80 to the euro sign as Windows does).
constexpr const char* kGbkName = "CP936";

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from))
    {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as possible; at a sequence that cannot be converted, appends the
    // replacement, skips what `skip` says the bad sequence spans and carries on.
    template <typename Skip>
    std::string Run(std::string_view input, std::string_view replacement, Skip skip)
    {
        std::string out;
        out.reserve(input.size() * 2);
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        char buffer[1024];
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            size_t rc = iconv(handle_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, outPtr - buffer);
            if (rc != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ: an invalid sequence; EINVAL: a sequence cut at the end.
            out.append(replacement);
            size_t bad = skip(in, inLeft);
            in += bad;
            inLeft -= bad;
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t handle_;
};

size_t OneByte(const char*, size_t)
{
    return 1;
}

bool IsContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// A character GBK lacks is skipped whole, so it leaves one '?' and not one per byte.
size_t Utf8Sequence(const char* at, size_t left)
{
    auto lead = static_cast<unsigned char>(at[0]);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t taken = 1;
    while (taken < length && taken < left && IsContinuationByte(static_cast<unsigned char>(at[taken])))
        ++taken;
    return taken;
}

std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whole when the lead byte starts a sequence that the text holds to its end.
bool IsWholeCharacterAt(std::string_view utf8, std::size_t offset)
{
    const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[offset]));
    if (length == 0 || offset + length > utf8.size())
        return false;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuationByte(static_cast<unsigned char>(utf8[offset + i])))
            return false;
    }
    return true;
}

} // namespace

bool GbkCodec::IsUtf8(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size();) {
        if (!IsWholeCharacterAt(text, offset))
            return false;
        offset += SequenceLength(static_cast<unsigned char>(text[offset]));
    }
    return true;
}

std::string GbkCodec::ToUtf8(std::string_view gbk)
{
    thread_local Converter converter("UTF-8", kGbkName);
    return converter.Run(gbk, "\xEF\xBF\xBD", OneByte);
}

std::string GbkCodec::FromUtf8(std::string_view utf8)
{
    thread_local Converter converter(kGbkName, "UTF-8");
    return converter.Run(utf8, "?", Utf8Sequence);
}

int GbkCodec::Compare(std::string_view firstUtf8, std::string_view secondUtf8)
{
    // std::char_traits<char> compares as unsigned char, as strcmp does.
    const int order = FromUtf8(firstUtf8).compare(FromUtf8(secondUtf8));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The conversion steps through the text one sequence at a time, and a sequence it cannot
// convert is skipped as `Utf8Sequence` spans it; converting that span alone therefore
// gives exactly the bytes it gives inside the whole text.
GbkCodec::Character GbkCodec::FirstCharacter(std::string_view utf8)
{
    if (utf8.empty())
        return {0, 0};
    if (static_cast<unsigned char>(utf8.front()) < 0x80)
        return {1, 1};
    const std::size_t span = Utf8Sequence(utf8.data(), utf8.size());
    return {span, FromUtf8(utf8.substr(0, span)).size()};
}

} // namespace platform
