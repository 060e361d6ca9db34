// One software-rendered frame of the showcase at 540 x 960, as a fraction of a 60 Hz frame.
#include "BenchSupport.h"
#include "platform/render/Renderer.h"
#include "scenes/ShowcaseScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The showcase on a simulated 60 Hz clock, drawn every frame.
struct Showcase : sp::bench::SimulatedEngine {
    std::unique_ptr<sp::Renderer> renderer;
    Showcase() : SimulatedEngine(1, sp::DateTime::FromParts(2026, 3, 10, 12, 0, 0)) {
        sp::scenes::RegisterShowcaseScene(engine);
        engine.LoadSceneNow(sp::scenes::ShowcaseSceneIndex);
        std::string error;
        renderer = sp::Renderer::Create(sp::Renderer::Options{}, error);
        if (!renderer) std::fprintf(stderr, "%s\n", error.c_str());
        engine.renderHook = [this] { renderer->Draw(engine); };
        for (int i = 0; i < 30; ++i)
            Step(); // pictures and texts made, caches warm
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Showcase s;
    for (auto _ : state)
        s.Step();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    using namespace sp::bench;
    RunRecorder runs;
    if (!RunBenchmarks(argc, argv, runs)) return 1;
    Showcase s;
    double perFrame = SecondsPerCall([&] { s.Step(); }, 300);
    Summary("render_frame", "%.3f of a 16.67 ms frame (target below 0.25)", perFrame / FrameSeconds);
    return 0;
}
