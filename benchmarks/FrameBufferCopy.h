#pragma once

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstring>

// The least a full repaint can cost: every byte of one frame of width by height read once
// and written once. Drawing benchmarks run it beside themselves, in the same program.
inline void CopyFrameBuffer(benchmark::State& state, int width, int height)
{
    QImage source(width, height, QImage::Format_ARGB32_Premultiplied);
    source.fill(qRgb(20, 100, 40));
    QImage target(width, height, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    for (auto _ : state) {
        std::memcpy(target.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * source.sizeInBytes());
}
