// Cost of one team-list message of a team match, from its bytes to the side panel's sorted
// team list: one team beside 4,000 new teams in one message, the most a team match may send
// at once. Each team is read into the match's team map and gets its row; the list is sorted
// once for the message.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "core/CArchive.h"
#include "core/CMatchGameTeam.h"
#include "core/CSafeMemFile.h"
#include "core/MatchTeamMap.h"
#include "panels/CGameFrameControl.h"
#include "tests/support/MatchRecordWriter.h"

namespace {

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "match_teams_benchmark";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

// A message of `count` teams, each with a score, a rank and a name.
match_writer::Bytes TeamMessage(int count)
{
    using namespace match_writer;
    std::vector<Bytes> items;
    for (int index = 0; index < count; ++index) {
        const auto id = static_cast<std::uint32_t>(1000 + index);
        items.push_back(TeamItem(id, MaskedRecord({{0, U32(static_cast<std::uint32_t>(index * 37 % 5000))},
                                                   {1, U16(static_cast<std::uint16_t>(index % 300))},
                                                   {3, Text("战队")}})));
    }
    return MaskedList(items);
}

void BM_TeamMessageToTheSidePanel(benchmark::State& state)
{
    Application();
    const match_writer::Bytes message = TeamMessage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        GetMatchTeamMap().clear();
        auto panel = std::make_unique<CGameFrameControl>();
        panel->InitTeamListColumns();
        state.ResumeTiming();

        CSafeMemFile file(message.data(), message.size());
        CArchive archive(file, CArchive::load);
        std::vector<const CMatchGameTeam*> teams;
        ReadMatchTeams(archive, [&teams](const CMatchGameTeam& team) { teams.push_back(&team); });
        panel->InsertTeamItems(teams);
        benchmark::DoNotOptimize(panel->GetTeamList());

        state.PauseTiming();
        panel.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_TeamMessageToTheSidePanel)->Arg(1)->Arg(4000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
