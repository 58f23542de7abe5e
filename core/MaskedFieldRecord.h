#pragma once

#include "core/CArchive.h"

#include <cstdint>
#include <functional>

// The server's self-describing records of match tables and teams: a u16 count W of 32-bit
// mask words, the words (bit j of the record is bit j % 32 of word j / 32), then, for every
// set bit in ascending order, a u16 byte length L and the field's L bytes.
//
// Each field is read through an archive over exactly its own L bytes: a field sent longer
// than its type leaves its tail unread and the next field is found where L says; a field
// sent shorter than its type ends that archive early, and the record is refused with the
// archive's endOfFile. A mask longer than the format's 16-bit bit numbers allow (W above
// 2047) is refused as badSchema. Fields read before a refusal keep their new values.
class MaskedFieldRecord {
public:
    static constexpr std::uint16_t kMaxMaskWords = 2047;

    // Called for every present field with its number and an archive over its bytes; a
    // handler that does not know the field leaves the archive alone.
    using FieldReader = std::function<void(std::uint32_t field, CArchive& bytes)>;

    static void Read(CArchive& archive, const FieldReader& readField);
};
