// Profile uploads through the whole stack on loopback: the game's client (OnlineSdk, SessionApi),
// libcurl, the reference backend's HTTP server and SQLite. Then the frame loop's worst frame
// while 10 requests are in flight, as a fraction of a 60 Hz frame.
//   bench online_upload: <worst frame / 16.67 ms> of a 60 Hz frame (target < 0.05); <uploads> per second; ...
// A frame that took long only because the system preempted this thread (an involuntary switch
// and no voluntary one during the frame) is counted apart: that time is not the frame's own.
#include "backend/BackendContext.h"
#include "backend/ReferenceBackend.h"
#include "core/GameSettings.h"
#include "online/OnlineSdk.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/http/CurlHttpTransport.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace sp {
namespace {

constexpr double frameBudget = 1.0 / 60.0;
constexpr int inFlight = 10;

class Silent : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

struct World {
    Silent silent;
    LogSink* previous = Log::SetSink(&silent);
    ManualClock clock;
    Random random{3};
    Engine engine{clock, random};
    std::filesystem::path folder;
    std::unique_ptr<backend::ReferenceBackend> server;
    std::shared_ptr<CurlHttpTransport> transport;
    SaveObject save;

    World() {
        char pattern[] = "/tmp/scratchpot-bench-XXXXXX";
        folder = mkdtemp(pattern);
        std::string error;
        auto settings = GameSettings::Load(GameSettings::DefaultFile(), error);
        if (!settings) throw std::runtime_error(error);
        backend::ReferenceBackend::Options o;
        o.database = folder / "backend.db";
        o.settings = backend::BackendSettings::FromJson(settings->raw);
        server = std::make_unique<backend::ReferenceBackend>(o);
        if (!server->Start(error)) throw std::runtime_error(error);
        settings->backend.rootAddress = server->RootAddress();
        GameSettings::SetCurrent(*settings);
        transport = std::make_shared<CurlHttpTransport>(engine);
        HttpTransport::Install(transport);
        save.OnAfterDeserialize();
        save.ps.screenTime = 1234;
    }
    ~World() {
        HttpTransport::Install(nullptr);
        transport.reset();
        server->Stop();
        engine.DestroyAll();
        Log::SetSink(previous);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::shared_ptr<OnlineSdk> Player(int n) {
        return std::make_shared<OnlineSdk>("bench-player-" + std::to_string(n), "", server->RootAddress());
    }
    void Step() {
        clock.Advance(frameBudget);
        engine.RunFrame();
    }
};

double uploadsPerSecond = -1;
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
            world.transport->WaitForActivity(5);
            world.Step();
        }
        if (!upload.Result()) ++failed;
    }
    if (failed) state.SkipWithError("an upload failed");
    if (!world.server->store().LoadProfile("bench-player-0")) state.SkipWithError("nothing was stored");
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
    world.server->faults().SetRules({slow});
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
        minInFlight = std::min(minInFlight, world.transport->InFlight());
        Switches before = Switches::Now();
        auto t0 = std::chrono::steady_clock::now();
        world.Step();
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        Switches after = Switches::Now();
        state.SetIterationTime(took);
        rawWorst = std::max(rawWorst, took);
        if (after.involuntary > before.involuntary && after.voluntary == before.voluntary)
            ++preempted;
        else
            worst = std::max(worst, took);
        world.transport->WaitForActivity(1); // between frames, as the game's frame pacing would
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

class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(OO_Tabular) {} // no colour codes: the summary line is read by tools
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0 && r.benchmark_name().rfind("BM_ProfileUpload", 0) == 0)
                uploadsPerSecond = static_cast<double>(r.iterations) / r.real_accumulated_time;
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace
} // namespace sp

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    sp::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (sp::worstOwnFrame < 0 || sp::uploadsPerSecond < 0) {
        std::printf("bench online_upload: failed (target < 0.05)\n");
        return 1;
    }
    double fraction = sp::worstOwnFrame / sp::frameBudget;
    std::printf(
        "bench online_upload: %.4f of a 60 Hz frame, the worst with %d requests in flight (target < 0.05); "
        "%.0f profile uploads per second; %d preempted frames left out (with them: %.4f)\n",
        fraction, sp::inFlight, sp::uploadsPerSecond, sp::preemptedFrames,
        sp::worstRawFrame / sp::frameBudget);
    return fraction < 0.05 ? 0 : 1;
}
