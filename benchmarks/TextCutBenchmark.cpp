// Cost of measuring and cutting table texts in GBK units: every painter of a name or a chat
// line asks for these on each repaint, and each character is measured through the codec.
#include <benchmark/benchmark.h>

#include <string>

#include "view/GbkTextCut.h"

namespace {

const std::string kName = "玩家一号Velmor€";
const std::string kChatLine = "用户 [ 玩家一号 ] 向用户 [ Player Two ] 送出了一束鲜花，祝你好运！ (^_^) 😀";

void BM_UnitsOfAName(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GbkTextCut::Units(kName));
}
BENCHMARK(BM_UnitsOfAName);

void BM_EllipsisOfAName(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GbkTextCut::EllipsisKeep(kName, 10));
}
BENCHMARK(BM_EllipsisOfAName);

void BM_WrapAChatLine(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GbkTextCut::Wrap(kChatLine, 24));
}
BENCHMARK(BM_WrapAChatLine);

} // namespace

BENCHMARK_MAIN();
