// The replay player in the started client (staged game folder, the kernel's test feed):
// walking a 1,000-record replay from the deal to its last record one step at a time, and
// the jump to the last step. The load before each walk is not timed.
#include "tests/app/ClientTestSupport.h"
#include "tests/replay/SampleReplay.h"

#include <benchmark/benchmark.h>


#include <filesystem>

namespace {

class ReplayClient : public StartedClientTest<CGameClientDlg> {
public:
    ReplayClient()
    {
        Start();
        path_ = tree.GameFolder() / "thousand.mdsv";
        ready_ = dialog != nullptr && replay_test::SampleReplay(794).WriteFile(path_);
    }
    ~ReplayClient() override { TearDown(); }
    void TestBody() override {}

    bool Load() { return ready_ && dialog->GetReplayPlayer().Load(path_.string()); }
    CReplayPlayer& Player() { return dialog->GetReplayPlayer(); }
    std::size_t Records() const { return dialog->GetReplay().GetRecordCount(); }

private:
    std::filesystem::path path_;
    bool ready_ = false;
};

// Each run starts from a freshly loaded replay; the load is not part of the measurement.
bool ReloadUntimed(benchmark::State& state, ReplayClient& client)
{
    state.PauseTiming();
    const bool loaded = client.Load();
    if (!loaded)
        state.SkipWithError("the replay does not load");
    state.ResumeTiming();
    return loaded;
}

void BM_StepForwardToTheLastOf1000Records(benchmark::State& state)
{
    ReplayClient client;
    for (auto _ : state) {
        if (!ReloadUntimed(state, client))
            break;
        while (client.Player().GetStepIndex() < client.Records())
            client.Player().StepForward();
    }
}
BENCHMARK(BM_StepForwardToTheLastOf1000Records)->Unit(benchmark::kMillisecond);

void BM_JumpToTheLastOf1000Records(benchmark::State& state)
{
    ReplayClient client;
    for (auto _ : state) {
        if (!ReloadUntimed(state, client))
            break;
        client.Player().ToLast();
    }
}
BENCHMARK(BM_JumpToTheLastOf1000Records)->Unit(benchmark::kMicrosecond);

} // namespace
