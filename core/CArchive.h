#pragma once

#include "core/CArchiveException.h"
#include "core/CSafeMemFile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The framework's binary archive over a memory file: little-endian integers without
// padding, 64-bit times as 8 bytes, and texts with a length prefix. Texts are UTF-8 here
// and GBK in the stream; their prefixes count GBK bytes. A memory file needs no staging
// buffer, so a storing archive writes straight through and needs no closing.
//
// Every read that would pass the end of the file throws CArchiveException(endOfFile)
// before it changes its target.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CSafeMemFile& file, Mode mode);

    bool IsLoading() const;
    bool IsStoring() const;

    CArchive& operator<<(std::uint8_t value);
    CArchive& operator<<(std::uint16_t value);
    CArchive& operator<<(std::int16_t value);
    CArchive& operator<<(std::uint32_t value);
    CArchive& operator<<(std::int32_t value);
    // 64-bit values, the times among them (seconds since 1970).
    CArchive& operator<<(std::uint64_t value);
    CArchive& operator<<(std::int64_t value);
    // A text of the framework's string class: a 1-, 3- or 7-byte length prefix.
    CArchive& operator<<(std::string_view text);

    CArchive& operator>>(std::uint8_t& value);
    CArchive& operator>>(std::uint16_t& value);
    CArchive& operator>>(std::int16_t& value);
    CArchive& operator>>(std::uint32_t& value);
    CArchive& operator>>(std::int32_t& value);
    CArchive& operator>>(std::uint64_t& value);
    CArchive& operator>>(std::int64_t& value);
    CArchive& operator>>(std::string& text);

    // Bytes as they stand, for callers that keep GBK or binary blocks.
    void WriteBytes(std::span<const std::uint8_t> bytes);
    void ReadBytes(std::span<std::uint8_t> bytes);
    // A text's length prefix (framework string form) and its GBK bytes, unconverted.
    void WriteStringBytes(std::string_view gbk);
    std::string ReadStringBytes();
    // A standard string: a u32 byte count and the bytes, unconverted.
    void WriteStdStringBytes(std::string_view gbk);
    std::string ReadStdStringBytes();

private:
    template <typename Integer>
    void WriteInteger(Integer value);
    template <typename Integer>
    Integer ReadInteger();
    std::uint32_t ReadStringLength();
    std::string ReadCountedBytes(std::size_t count);
    void RequireStoring() const;
    void RequireLoading() const;

    CSafeMemFile& file_;
    Mode mode_;
};

// A standard string in the stream: u32 byte count, then the GBK bytes; UTF-8 here.
void ArchiveReadStdString(CArchive& archive, std::string& text);
void ArchiveWriteStdString(CArchive& archive, std::string_view text);
