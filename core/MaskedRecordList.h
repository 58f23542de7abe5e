#pragma once

#include "core/CArchive.h"

#include <functional>

// The body of the frame messages that carry match tables and teams: a u16 count, then
// each item as a u16 byte length and its bytes (a key and one masked-field record). Each
// item is read through an archive over exactly its own bytes, so an item never reads into
// the next; a list or item that ends early throws the archive's endOfFile.
class MaskedRecordList {
public:
    using ItemReader = std::function<void(CArchive& item)>;

    static void Read(CArchive& archive, const ItemReader& readItem);
};
