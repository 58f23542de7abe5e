/*
 * Gives every message body a byte store behind one read position. The growStep constructor makes
 * an owned, writable file: Write copies into the vector and points data_ at it. The buffer
 * constructor makes a read-only view: growStep_ is 0 and data_ points into the caller's buffer.
 * Read, the length queries and GetBytes behave the same for both kinds.
 */
#include "core/CSafeMemFile.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

CSafeMemFile::CSafeMemFile(std::size_t growStep)
    : growStep_(std::max<std::size_t>(growStep, 1)), data_(nullptr), length_(0)
{
}

CSafeMemFile::CSafeMemFile(const void* buffer, std::size_t size)
    : growStep_(0), data_(static_cast<const std::uint8_t*>(buffer)), length_(buffer ? size : 0)
{
}

std::size_t CSafeMemFile::Read(void* destination, std::size_t count)
{
    // Clamped to what remains, so reading past the end copies nothing and leaves the position at
    // the length.
    std::size_t available = std::min(count, GetRemaining());
    if (available > 0)
        std::memcpy(destination, data_ + position_, available);
    position_ += available;
    return available;
}

void CSafeMemFile::Write(const void* source, std::size_t count)
{
    if (growStep_ == 0)
        throw std::logic_error("a memory file over a received body is read-only");
    if (count == 0)
        return;
    std::size_t end = position_ + count;
    if (end > grown_.capacity())
        grown_.reserve((end + growStep_ - 1) / growStep_ * growStep_);
    if (end > grown_.size())
        grown_.resize(end);
    std::memcpy(grown_.data() + position_, source, count);
    // reserve or resize may move the storage, so data_ is pointed at it again after every write.
    data_ = grown_.data();
    position_ = end;
    length_ = std::max(length_, end);
}

std::size_t CSafeMemFile::GetLength() const
{
    return length_;
}

std::size_t CSafeMemFile::GetPosition() const
{
    return position_;
}

std::size_t CSafeMemFile::GetRemaining() const
{
    return length_ - position_;
}

std::span<const std::uint8_t> CSafeMemFile::GetBytes() const
{
    return {data_, length_};
}
