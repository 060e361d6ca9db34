// Scratching a 512 x 512 surface: brush strokes in stamps (capsules) per second, and reading the
// erased fraction (kept up to date as pixels change) against counting the whole mask each time.
#include "BenchSupport.h"
#include "platform/ui/ScratchMask.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using sp::ScratchMask;
using sp::Vec2;

ScratchMask HalfScratched() {
    ScratchMask m(512, 512);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(0, 512);
    Vec2 last{d(rng), d(rng)};
    while (m.ErasedFraction() < 0.5f) {
        Vec2 next{d(rng), d(rng)};
        m.EraseCapsule(last, next, 20);
        last = next;
    }
    return m;
}

float Rescan(const ScratchMask& m) {
    int n = 0;
    for (uint8_t b : m.bits())
        n += b;
    return static_cast<float>(n) / m.total();
}

void BM_Stroke(benchmark::State& state) {
    ScratchMask m(512, 512);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> d(-12, 12);
    Vec2 p{256, 256};
    for (auto _ : state) {
        Vec2 next{std::clamp(p.x + d(rng), 0.0f, 512.0f), std::clamp(p.y + d(rng), 0.0f, 512.0f)};
        benchmark::DoNotOptimize(m.EraseCapsule(p, next, 24));
        p = next;
        if (m.ErasedFraction() > 0.9f) m.Reset();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Stroke);

void BM_ReadFraction(benchmark::State& state) {
    ScratchMask m = HalfScratched();
    for (auto _ : state)
        benchmark::DoNotOptimize(m.ErasedFraction());
}
BENCHMARK(BM_ReadFraction);

void BM_ReadByRescan(benchmark::State& state) {
    ScratchMask m = HalfScratched();
    for (auto _ : state)
        benchmark::DoNotOptimize(Rescan(m));
}
BENCHMARK(BM_ReadByRescan);

} // namespace

int main(int argc, char** argv) {
    using namespace sp::bench;
    RunRecorder runs;
    if (!RunBenchmarks(argc, argv, runs)) return 1;
    // the summary: both reads measured here, on the same mask
    ScratchMask m = HalfScratched();
    volatile float sink = 0;
    double rescan = SecondsPerCall([&] { sink = sink + Rescan(m); }, 2000);
    double read = SecondsPerCall([&] { sink = sink + m.ErasedFraction(); }, 2000000);
    ScratchMask s(512, 512);
    Vec2 p{256, 256};
    int k = 0;
    double stamp = SecondsPerCall(
        [&] {
            Vec2 next{256 + 200 * std::sin(k * 0.05f), 256 + 200 * std::cos(k * 0.031f)};
            s.EraseCapsule(p, next, 24);
            p = next;
            if (++k % 4000 == 0) s.Reset();
        },
        200000);
    Summary("scratch_stroke", "%.0f stamps/s (radius 24 px on 512 x 512)", 1 / stamp);
    Summary("scratch_surface", "%.0f times faster erased-fraction read than a rescan (target 100)",
            rescan / std::max(read, 1e-12));
    return 0;
}
