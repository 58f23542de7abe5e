#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The memory file under every message body: either an empty file that grows as a body
// is built, or a read-only view of a received body, which never grows and never copies.
class CSafeMemFile {
public:
    // A file for building a body; its storage grows in steps of growStep bytes.
    explicit CSafeMemFile(std::size_t growStep);
    // A file over a received body; the buffer must outlive the file.
    CSafeMemFile(const void* buffer, std::size_t size);

    CSafeMemFile(const CSafeMemFile&) = delete;
    CSafeMemFile& operator=(const CSafeMemFile&) = delete;

    // Copies up to count bytes from the current position and returns how many it copied;
    // fewer than asked only at the end of the file.
    std::size_t Read(void* destination, std::size_t count);
    // Appends at the current position, growing the file; a file over a received body is
    // read-only and throws std::logic_error.
    void Write(const void* source, std::size_t count);

    std::size_t GetLength() const;
    std::size_t GetPosition() const;
    std::size_t GetRemaining() const;
    // The file's bytes from its start, valid until the next write.
    std::span<const std::uint8_t> GetBytes() const;

private:
    std::size_t growStep_;
    std::vector<std::uint8_t> grown_;
    const std::uint8_t* data_;
    std::size_t length_;
    std::size_t position_ = 0;
};
