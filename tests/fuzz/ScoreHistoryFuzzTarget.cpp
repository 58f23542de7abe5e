// The score-history reader over any bytes: it takes them or refuses them with a reason and
// no change, and a history it takes is written back to exactly the same bytes.

#include "core/ScoreHistoryStore.h"

#include <algorithm>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScoreHistoryStore store;
    store.Add({});
    if (!store.ReadBytes(std::span(data, size))) {
        if (store.GetLastError().empty() || store.GetCount() != 1)
            std::abort();
        return 0;
    }
    const std::vector<std::uint8_t> written = store.WriteBytes();
    if (!std::equal(written.begin(), written.end(), data, data + size))
        std::abort();
    return 0;
}
