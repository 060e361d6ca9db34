// One software-rendered frame of the showcase at 540 x 960, as a fraction of a 60 Hz frame.
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/render/Renderer.h"
#include "scenes/ShowcaseScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

// The showcase on a simulated 60 Hz clock, drawn every frame.
struct Showcase {
    sp::ManualClock clock{sp::DateTime::FromParts(2026, 3, 10, 12, 0, 0)};
    sp::Random random{1};
    sp::Engine engine{clock, random};
    std::unique_ptr<sp::Renderer> renderer;
    Showcase() {
        sp::scenes::RegisterShowcaseScene(engine);
        engine.LoadSceneNow(sp::scenes::ShowcaseSceneIndex);
        std::string error;
        renderer = sp::Renderer::Create(sp::Renderer::Options{}, error);
        if (!renderer) std::fprintf(stderr, "%s\n", error.c_str());
        engine.renderHook = [this] { renderer->Draw(engine); };
        for (int i = 0; i < 30; ++i)
            Frame(); // pictures and texts made, caches warm
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        engine.RunFrame();
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Showcase s;
    for (auto _ : state)
        s.Frame();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Showcase s;
    const int frames = 300;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        s.Frame();
    double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
    std::printf("bench render_frame: %.3f of a 16.67 ms frame (target below 0.25)\n", perFrame / (1.0 / 60));
    return 0;
}
