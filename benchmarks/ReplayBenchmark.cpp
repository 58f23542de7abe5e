#include "core/CGameSave.h"
#include "core/ScoreHistoryStore.h"
#include "tests/replay/SampleReplay.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// A folder of its own in the system's temporary folder, removed at the end.
class Folder {
public:
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mardle-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A whole replay of 1,000 records read from its file, as the replay mode loads it.
void BM_LoadReplayOf1000Records(benchmark::State& state)
{
    Folder folder;
    const auto path = folder.Path() / "DefaultSave.mdsv";
    CGameSave sample = replay_test::SampleReplay(794);
    if (sample.GetRecordCount() != 1000 || !sample.WriteFile(path)) {
        state.SkipWithError("no sample replay of 1,000 records");
        return;
    }
    CGameSave save;
    for (auto _ : state) {
        if (!save.ReadFile(path))
            state.SkipWithError(save.GetLastError().c_str());
        benchmark::DoNotOptimize(save.GetRecordCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadReplayOf1000Records)->Unit(benchmark::kMicrosecond);

// One settled hand added to a history of 200 and the user's file saved (written to a
// temporary file, flushed to the disk, renamed).
void BM_AppendHistoryRecord(benchmark::State& state)
{
    Folder gameFolder;
    ScoreHistoryStore store;
    for (int hand = 0; hand < 200; ++hand)
        store.Add({hand, hand % 4 == 0, 100, 1765700000 + hand});
    for (auto _ : state) {
        store.Add({10, true, 90, 1765800000});
        if (!store.SaveForUser(gameFolder.Path(), 4711))
            state.SkipWithError(store.GetLastError().c_str());
    }
}
BENCHMARK(BM_AppendHistoryRecord)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
