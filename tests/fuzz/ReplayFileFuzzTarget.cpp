// The replay reader over any bytes: it takes them or refuses them with a reason, and a
// replay it takes is written back with the same records and reads back the same; its
// summary is read as the loader reads it.

#include "core/CGameSave.h"
#include "core/ReplaySummary.h"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CGameSave save;
    if (!save.ReadBytes(std::span(data, size))) {
        if (save.GetLastError().empty() || save.GetRecordCount() != 0)
            std::abort();
        return 0;
    }
    const std::vector<std::uint8_t> written = save.WriteBytes();
    CGameSave again;
    // Texts that are not GBK come back as '?', so the second writing is the fixed point.
    if (!again.ReadBytes(written) || again.WriteBytes() != written || again.GetRecordCount() != save.GetRecordCount())
        std::abort();
    for (std::size_t index = 0; index < save.GetRecordCount(); ++index) {
        if (*again.GetRecord(index) != *save.GetRecord(index))
            std::abort();
    }
    const std::vector<std::uint8_t>& blob = save.GetInfo().summary;
    CSafeMemFile file(blob.data(), blob.size());
    CArchive archive(file, CArchive::load);
    ReplaySummary summary;
    summary.Unserialize(archive);
    return 0;
}
