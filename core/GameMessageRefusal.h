#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// Thrown by the message readers and writers for a body whose fields are complete but
// outside what the table can hold: a count above the array it fills, or a chair that
// would index per-chair state. The whole message is dropped; nothing was applied yet.
// (A body that ends early throws CArchiveException instead.)
class GameMessageRefusal : public std::runtime_error {
public:
    enum class Reason { CountAboveCapacity, ChairOutOfRange };

    explicit GameMessageRefusal(Reason reason);

    Reason GetReason() const;

    static void CheckCount(std::size_t count, std::size_t capacity);
    // A seated chair, 0..3.
    static void CheckChair(std::uint16_t chair);
    // A seated chair or none (0xFFFF).
    static void CheckChairOrNone(std::uint16_t chair);

private:
    Reason reason_;
};
