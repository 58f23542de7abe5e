/*
 * Writes integers and texts into a CSafeMemFile in the framework's archive layout and reads them
 * back. Integers pass through WriteInteger and ReadInteger. Texts are converted between UTF-8 and
 * GBK at the operators and carried as prefixed byte runs. Every byte ends in WriteBytes, ReadBytes
 * or ReadCountedBytes, which check the archive's mode and, for reads, the bytes remaining. The
 * mode is fixed at construction, so one archive only stores or only loads.
 */
#include "core/CArchive.h"

#include "platform/GbkCodec.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace {

// Length-prefix forms of the framework's strings: one byte below 255; else 0xFF and a
// u16 below 0xFFFE; else 0xFF, 0xFFFF and a u32. A u16 of 0xFFFE marks wide characters,
// which this program never writes.
constexpr std::uint8_t kWideLengthByte = 0xFF;
// A u16 of exactly this value after 0xFF is refused on reading, and the writer switches to the u32
// form at this length.
constexpr std::uint16_t kWideCharMarker = 0xFFFE;
constexpr std::uint16_t kLongLengthWord = 0xFFFF;

} // namespace

// Only a reference to the file is kept, so the file must outlive the archive.
CArchive::CArchive(CSafeMemFile& file, Mode mode) : file_(file), mode_(mode)
{
}

bool CArchive::IsLoading() const
{
    return mode_ == load;
}

bool CArchive::IsStoring() const
{
    return mode_ == store;
}

template <typename Integer>
void CArchive::WriteInteger(Integer value)
{
    using Unsigned = std::make_unsigned_t<Integer>;
    // Working on the unsigned form keeps the shifts defined for negative values: int16 -2 becomes
    // 0xFFFE and is written FE FF.
    auto bits = static_cast<Unsigned>(value);
    std::array<std::uint8_t, sizeof(Integer)> bytes;
    // The lowest byte goes first: 0x1234 as a u16 is written 34 12.
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(bits & 0xFF);
        bits = static_cast<Unsigned>(bits >> 8);
    }
    WriteBytes(bytes);
}

template <typename Integer>
Integer CArchive::ReadInteger()
{
    using Unsigned = std::make_unsigned_t<Integer>;
    std::array<std::uint8_t, sizeof(Integer)> bytes;
    ReadBytes(bytes);
    Unsigned bits = 0;
    // Bytes are folded in from the last one down, so 34 12 reads back as 0x1234.
    for (std::size_t i = bytes.size(); i-- > 0;)
        bits = static_cast<Unsigned>((bits << 8) | bytes[i]);
    return static_cast<Integer>(bits);
}

CArchive& CArchive::operator<<(std::uint8_t value) { WriteInteger(value); return *this; }
CArchive& CArchive::operator<<(std::uint16_t value) { WriteInteger(value); return *this; }
CArchive& CArchive::operator<<(std::int16_t value) { WriteInteger(value); return *this; }
CArchive& CArchive::operator<<(std::uint32_t value) { WriteInteger(value); return *this; }
CArchive& CArchive::operator<<(std::int32_t value) { WriteInteger(value); return *this; }
CArchive& CArchive::operator<<(std::uint64_t value) { WriteInteger(value); return *this; }
CArchive& CArchive::operator<<(std::int64_t value) { WriteInteger(value); return *this; }

// The prefix is taken after conversion, so it counts GBK bytes, not UTF-8 bytes.
CArchive& CArchive::operator<<(std::string_view text)
{
    WriteStringBytes(platform::GbkCodec::FromUtf8(text));
    return *this;
}

CArchive& CArchive::operator>>(std::uint8_t& value) { value = ReadInteger<std::uint8_t>(); return *this; }
CArchive& CArchive::operator>>(std::uint16_t& value) { value = ReadInteger<std::uint16_t>(); return *this; }
CArchive& CArchive::operator>>(std::int16_t& value) { value = ReadInteger<std::int16_t>(); return *this; }
CArchive& CArchive::operator>>(std::uint32_t& value) { value = ReadInteger<std::uint32_t>(); return *this; }
CArchive& CArchive::operator>>(std::int32_t& value) { value = ReadInteger<std::int32_t>(); return *this; }
CArchive& CArchive::operator>>(std::uint64_t& value) { value = ReadInteger<std::uint64_t>(); return *this; }
CArchive& CArchive::operator>>(std::int64_t& value) { value = ReadInteger<std::int64_t>(); return *this; }

CArchive& CArchive::operator>>(std::string& text)
{
    text = platform::GbkCodec::ToUtf8(ReadStringBytes());
    return *this;
}

void CArchive::WriteBytes(std::span<const std::uint8_t> bytes)
{
    RequireStoring();
    file_.Write(bytes.data(), bytes.size());
}

void CArchive::ReadBytes(std::span<std::uint8_t> bytes)
{
    RequireLoading();
    // The check comes before the read, so a short stream throws with the target left untouched.
    if (bytes.size() > file_.GetRemaining())
        throw CArchiveException(CArchiveException::endOfFile);
    file_.Read(bytes.data(), bytes.size());
}

void CArchive::WriteStringBytes(std::string_view gbk)
{
    const std::size_t length = gbk.size();
    // Checked before any prefix is written, so a refused text leaves the stream as it was.
    if (length > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a text in an archive holds at most 4 GiB");
    // Worked cases: 254 bytes give FE; 255 give FF FF 00; 65534 give FF FF FF and then the u32 FE
    // FF 00 00.
    if (length < kWideLengthByte) {
        *this << static_cast<std::uint8_t>(length);
    } else if (length < kWideCharMarker) {
        *this << kWideLengthByte << static_cast<std::uint16_t>(length);
    } else {
        *this << kWideLengthByte << kLongLengthWord << static_cast<std::uint32_t>(length);
    }
    WriteBytes({reinterpret_cast<const std::uint8_t*>(gbk.data()), length});
}

std::string CArchive::ReadStringBytes()
{
    return ReadCountedBytes(ReadStringLength());
}

std::uint32_t CArchive::ReadStringLength()
{
    // Reads follow the writer's tiers; after FF FF any u32 is accepted, even one that would have
    // fit a shorter form.
    std::uint8_t shortLength = ReadInteger<std::uint8_t>();
    if (shortLength < kWideLengthByte)
        return shortLength;
    std::uint16_t mediumLength = ReadInteger<std::uint16_t>();
    if (mediumLength == kWideCharMarker)
        throw CArchiveException(CArchiveException::badSchema);
    if (mediumLength < kWideCharMarker)
        return mediumLength;
    return ReadInteger<std::uint32_t>();
}

void CArchive::WriteStdStringBytes(std::string_view gbk)
{
    if (gbk.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a standard string in an archive holds at most 4 GiB");
    *this << static_cast<std::uint32_t>(gbk.size());
    WriteBytes({reinterpret_cast<const std::uint8_t*>(gbk.data()), gbk.size()});
}

std::string CArchive::ReadStdStringBytes()
{
    return ReadCountedBytes(ReadInteger<std::uint32_t>());
}

// The count comes from the stream; it is checked against what is left before any
// storage is sized, so a forged count cannot ask for gigabytes.
std::string CArchive::ReadCountedBytes(std::size_t count)
{
    RequireLoading();
    if (count > file_.GetRemaining())
        throw CArchiveException(CArchiveException::endOfFile);
    std::string bytes(count, '\0');
    file_.Read(bytes.data(), count);
    return bytes;
}

// A write into a loading archive is the readOnly case, and a read from a storing one is writeOnly.
void CArchive::RequireStoring() const
{
    if (!IsStoring())
        throw CArchiveException(CArchiveException::readOnly);
}

void CArchive::RequireLoading() const
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
}

// Unlike operator>>, this reads the plain u32 count form, not the tiered prefix.
void ArchiveReadStdString(CArchive& archive, std::string& text)
{
    text = platform::GbkCodec::ToUtf8(archive.ReadStdStringBytes());
}

void ArchiveWriteStdString(CArchive& archive, std::string_view text)
{
    archive.WriteStdStringBytes(platform::GbkCodec::FromUtf8(text));
}
