/*
 * Splits a counted list into length-prefixed items, each read through its own bounded archive,
 * while the outer archive always advances by the stated length.
 */
#include "core/MaskedRecordList.h"

void MaskedRecordList::Read(CArchive& archive, const ItemReader& readItem)
{
    std::uint16_t count = 0;
    archive >> count;
    for (std::uint16_t index = 0; index < count; ++index) {
        std::uint16_t length = 0;
        archive >> length;
        const std::span<const std::uint8_t> bytes = archive.ReadView(length);
        CSafeMemFile file(bytes.data(), bytes.size());
        CArchive item(file, CArchive::load);
        readItem(item);
    }
}
