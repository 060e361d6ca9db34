// The engine's own cost of one frame: 1,000 scene objects with components and 1,000 frame tasks
// that wait (timers far in the future, conditions that never hold), as a fraction of a 60 Hz frame.
#include "BenchSupport.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

namespace sp {
namespace {

constexpr int objectCount = 1000;
constexpr int taskCount = 1000;

// A component with a waiting frame task of one of four kinds; one in ten also updates.
class Waiting : public Component {
public:
    int kind = 0;
    int updates = 0;

protected:
    void OnCreated() override {
        if (kind % 10 == 0) SetUpdating(true);
    }
    void OnFirstFrame() override { StartTask(Wait(kind % 4)); }
    void OnUpdate() override { ++updates; }

private:
    FrameTask Wait(int how) {
        switch (how) {
        case 0:
            co_await Seconds(3600);
            break;
        case 1:
            co_await RealSeconds(3600);
            break;
        case 2:
            co_await Until([this] { return updates < 0; });
            break;
        default:
            co_await While([] { return true; });
            break;
        }
    }
};

struct World : bench::SimulatedEngine {
    World() : SimulatedEngine(1) {
        // 10 screens, each a root with 9 panels of 10 items: 1,000 objects, each with a graphic
        // and a component that waits.
        engine.Build([&] {
            int kind = 0;
            auto fill = [&](SceneObject* o) {
                if (kind % 2)
                    o->AddComponent<Text>();
                else
                    o->AddComponent<Image>();
                o->AddComponent<Waiting>()->kind = kind++;
            };
            for (int screen = 0; screen < 10; ++screen) {
                SceneObject* root = engine.CreateObject("Screen" + std::to_string(screen));
                fill(root);
                for (int p = 0; p < 9; ++p) {
                    SceneObject* panel = root->CreateChild("Panel" + std::to_string(p));
                    fill(panel);
                    for (int i = 0; i < 10; ++i)
                        fill(panel->CreateChild("Item" + std::to_string(i)));
                }
            }
            return 0;
        });
        Step(); // first frames: every task starts and begins to wait
    }
    size_t ObjectCount() const {
        size_t n = 0;
        std::vector<SceneObject*> stack = engine.RootObjects();
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            ++n;
            for (SceneObject* c : o->children())
                stack.push_back(c);
        }
        return n;
    }
};

void BM_FrameLoop(benchmark::State& state) {
    World world;
    if (world.ObjectCount() != objectCount || world.engine.scheduler().RunningCount() != taskCount) {
        state.SkipWithError("the scene is not the one described");
        return;
    }
    for (auto _ : state)
        world.Step();
    if (world.engine.scheduler().RunningCount() != taskCount) state.SkipWithError("a task stopped waiting");
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    state.counters["tasks"] = static_cast<double>(world.engine.scheduler().RunningCount());
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sp

int main(int argc, char** argv) {
    using namespace sp::bench;
    RunRecorder runs;
    if (!RunBenchmarks(argc, argv, runs)) return 1;
    double perFrame = runs.RealSeconds("BM_FrameLoop"); // of the last (longest) run
    if (perFrame < 0) return Failed("frame_loop", "< 0.01");
    double fraction = perFrame / FrameSeconds;
    Summary("frame_loop", "%.5f of a 60 Hz frame (target < 0.01)", fraction);
    return fraction < 0.01 ? 0 : 1;
}
