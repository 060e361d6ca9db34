// Profile uploads through the whole stack on loopback: the game's client (OnlineSdk, SessionApi),
// libcurl, the reference backend's HTTP server and SQLite. Then the frame loop's worst frame
// while 10 requests are in flight, as a fraction of a 60 Hz frame.
//   bench online_upload: <worst frame / 16.67 ms> of a 60 Hz frame (target < 0.05); <uploads> per second; ...
// A frame that took long only because the system preempted this thread (an involuntary switch
// and no voluntary one during the frame) is counted apart: that time is not the frame's own.
#include "BenchSupport.h"
#include "online/OnlineSdk.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>

namespace sp {
namespace {

constexpr int inFlight = 10;

class Silent : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

// Silences the log while it lives.
struct Silenced {
    Silent silent;
    LogSink* previous = Log::SetSink(&silent);
    ~Silenced() { Log::SetSink(previous); }
};

// The log silenced, an engine, the reference backend on loopback and a save to upload.
struct World : Silenced, bench::SimulatedEngine {
    bench::LoopbackBackend backend{engine};
    SaveObject save;

    World() : SimulatedEngine(3) {
        save.OnAfterDeserialize();
        save.ps.screenTime = 1234;
    }
    std::shared_ptr<OnlineSdk> Player(int n) {
        return std::make_shared<OnlineSdk>("bench-player-" + std::to_string(n), "",
                                           backend.server->RootAddress());
    }
};

double worstOwnFrame = -1;
double worstRawFrame = -1; // preempted frames included
int preemptedFrames = 0;

void BM_ProfileUpload(benchmark::State& state) {
    World world;
    auto player = world.Player(0);
    int failed = 0;
    for (auto _ : state) {
        Async<bool> upload = player->UploadSave(world.save);
        while (!upload.IsDone()) {
            world.backend.transport->WaitForActivity(5);
            world.Step();
        }
        if (!upload.Result()) ++failed;
    }
    if (failed) state.SkipWithError("an upload failed");
    if (!world.backend.server->store().LoadProfile("bench-player-0"))
        state.SkipWithError("nothing was stored");
    state.counters["uploads/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProfileUpload)->Unit(benchmark::kMicrosecond)->UseRealTime();

struct Switches {
    long voluntary, involuntary;
    static Switches Now() {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return {u.ru_nvcsw, u.ru_nivcsw};
    }
};

// One iteration is one frame; its own duration is the iteration's time. The backend takes a few
// milliseconds per upload, so ten uploads (of ten players, each on its own endpoint lock) are on
// their way in every frame.
void BM_FrameWithTenUploadsInFlight(benchmark::State& state) {
    World world;
    backend::FaultRule slow;
    slow.method = "POST";
    slow.path = "/user/v1/profile/edit";
    slow.latencyMs = 3;
    world.backend.server->faults().SetRules({slow});
    std::vector<std::shared_ptr<OnlineSdk>> players;
    std::vector<Async<bool>> uploads;
    for (int i = 0; i < inFlight; ++i) {
        players.push_back(world.Player(i));
        uploads.push_back(players.back()->UploadSave(world.save));
    }
    double worst = 0, rawWorst = 0;
    int preempted = 0;
    size_t minInFlight = inFlight;
    for (auto _ : state) {
        for (int i = 0; i < inFlight; ++i)
            if (uploads[i].IsDone()) uploads[i] = players[i]->UploadSave(world.save);
        minInFlight = std::min(minInFlight, world.backend.transport->InFlight());
        Switches before = Switches::Now();
        double took = bench::SecondsPerCall([&] { world.Step(); });
        Switches after = Switches::Now();
        state.SetIterationTime(took);
        rawWorst = std::max(rawWorst, took);
        if (after.involuntary > before.involuntary && after.voluntary == before.voluntary)
            ++preempted;
        else
            worst = std::max(worst, took);
        world.backend.transport->WaitForActivity(1); // between frames, as the game's frame pacing would
    }
    if (minInFlight < inFlight) state.SkipWithError("fewer than ten requests were in flight");
    worstOwnFrame = worst;
    worstRawFrame = rawWorst;
    preemptedFrames = preempted;
    state.counters["worst_ms"] = worst * 1000;
    state.counters["preempted"] = preempted;
    state.counters["raw_worst_ms"] = rawWorst * 1000;
}
BENCHMARK(BM_FrameWithTenUploadsInFlight)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
} // namespace sp

int main(int argc, char** argv) {
    using namespace sp::bench;
    RunRecorder runs;
    if (!RunBenchmarks(argc, argv, runs)) return 1;
    double perUpload = runs.RealSeconds("BM_ProfileUpload");
    if (sp::worstOwnFrame < 0 || perUpload <= 0) return Failed("online_upload", "< 0.05");
    double fraction = sp::worstOwnFrame / FrameSeconds;
    Summary(
        "online_upload",
        "%.4f of a 60 Hz frame, the worst with %d requests in flight (target < 0.05); %.0f profile uploads "
        "per second; %d preempted frames left out (with them: %.4f)",
        fraction, sp::inFlight, 1 / perUpload, sp::preemptedFrames, sp::worstRawFrame / FrameSeconds);
    return fraction < 0.05 ? 0 : 1;
}
