/*
 * Reads one mask-selected record. The mask word count is capped before anything is sized, then
 * each set bit's field goes to the caller through an archive bounded to its own bytes.
 */
#include "core/MaskedFieldRecord.h"

#include <vector>

void MaskedFieldRecord::Read(CArchive& archive, const FieldReader& readField)
{
    std::uint16_t words = 0;
    archive >> words;
    if (words > kMaxMaskWords)
        throw CArchiveException(CArchiveException::badSchema);
    std::vector<std::uint32_t> mask(words);
    for (std::uint32_t& word : mask)
        archive >> word;
    const std::uint32_t bits = 32u * words;
    for (std::uint32_t field = 0; field < bits; ++field) {
        if (((mask[field / 32] >> (field % 32)) & 1u) == 0)
            continue;
        std::uint16_t length = 0;
        archive >> length;
        const std::span<const std::uint8_t> bytes = archive.ReadView(length);
        CSafeMemFile file(bytes.data(), bytes.size());
        CArchive fieldArchive(file, CArchive::load);
        // The next field's length is read from the outer archive whatever the handler consumed.
        readField(field, fieldArchive);
    }
}
