/*
 * Times turning game messages into bytes and back: writing a fully filled settlement body, reading
 * that same body as a game-end message, and reading a short play message. Each reading benchmark
 * writes its body once before the loop, so only the parse is timed.
 */
#include "core/GameMessageReader.h"
#include "core/GameMessageWriter.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

ServerGameEnd FullSettlement()
{
    ServerGameEnd end{.endKind = GameEndKind::Normal, .handScores = {120, -120, 120, -120}, .bottomMultiplier = 4};
    // The bottom is filled to kBottomCapacity and each dealt hand to 25 cards, so every list in
    // the settlement carries data.
    end.bottomCards.resize(kBottomCapacity, 0x35);
    for (CardList& hand : end.dealtHands) {
        hand.resize(25);
        // Each hand gets 25 consecutive byte values counting up from 0x11.
        std::iota(hand.begin(), hand.end(), CardByte{0x11});
    }
    end.dealtBottom.resize(kBottomCapacity, 0x41);
    return end;
}

void WriteSettlement(benchmark::State& state)
{
    const ServerGameEnd end = FullSettlement();
    for (auto _ : state)
        benchmark::DoNotOptimize(GameMessageWriter::WriteBody(end));
}

void ReadSettlement(benchmark::State& state)
{
    const std::vector<std::uint8_t> body = GameMessageWriter::WriteBody(FullSettlement());
    for (auto _ : state)
        benchmark::DoNotOptimize(GameMessageReader::ReadMessage(SUB_S_GAME_END, body));
}

void ReadPlay(benchmark::State& state)
{
    const std::vector<std::uint8_t> body = GameMessageWriter::WriteBody(
        ServerOutCard{.outChair = 1, .playType = 5, .cards = {0x33, 0x33, 0x34, 0x34}, .nextChair = 2});
    for (auto _ : state)
        benchmark::DoNotOptimize(GameMessageReader::ReadMessage(SUB_S_OUT_CARD, body));
}

} // namespace

BENCHMARK(WriteSettlement);
BENCHMARK(ReadSettlement);
BENCHMARK(ReadPlay);
BENCHMARK_MAIN();
