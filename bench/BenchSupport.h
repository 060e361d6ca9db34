#pragma once

// What the benchmark programs share: running the registered benchmarks while keeping each one's
// times, an engine on a simulated 60 Hz clock, timing calls by the wall clock, the reference
// backend on a loopback port, and the summary line.

#include "backend/BackendContext.h"
#include "backend/ReferenceBackend.h"
#include "core/GameSettings.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/StorageFolders.h"
#include "platform/http/CurlHttpTransport.h"
#include "support/ShippedBackend.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sp::bench {

// One frame at 60 Hz, in seconds.
constexpr double FrameSeconds = 1.0 / 60.0;

// The console table without colour codes (the summary lines after it are read by tools), and the
// times per iteration of each benchmark's last run, by the benchmark's function name.
class RunRecorder : public benchmark::ConsoleReporter {
public:
    RunRecorder() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration && r.iterations > 0) {
                double n = static_cast<double>(r.iterations);
                last_[r.run_name.function_name] = {r.real_accumulated_time / n, r.cpu_accumulated_time / n};
            }
        ConsoleReporter::ReportRuns(runs);
    }

    bool Has(const std::string& name) const { return last_.contains(name); }
    // Seconds per iteration; -1 when the benchmark did not run or failed.
    double RealSeconds(const std::string& name) const { return Has(name) ? last_.at(name).real : -1; }
    double CpuSeconds(const std::string& name) const { return Has(name) ? last_.at(name).cpu : -1; }

private:
    struct Times {
        double real = -1, cpu = -1;
    };
    std::map<std::string, Times> last_;
};

// Reads the benchmark options of the command line and runs the registered benchmarks through
// the recorder; false when the command line has an argument it does not know.
inline bool RunBenchmarks(int argc, char** argv, RunRecorder& recorder) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    return true;
}

// Wall-clock seconds per call of f, over `calls` calls.
template <class F> double SecondsPerCall(F&& f, int calls = 1) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / calls;
}

// An engine on a manual clock that moves one 60 Hz frame per Step().
struct SimulatedEngine {
    explicit SimulatedEngine(uint64_t seed, DateTime start = DateTime::FromParts(2026, 1, 15, 12, 0, 0))
        : clock(start), random(seed), engine(clock, random) {}

    void Step() {
        clock.Advance(FrameSeconds);
        engine.RunFrame();
    }

    ManualClock clock;
    Random random;
    Engine engine;
};

// The reference backend on a loopback port with the shipped settings (the game's settings point
// at it), the game's storage folders and the backend's database in a temporary folder, and the
// libcurl transport installed for the engine.
struct LoopbackBackend {
    explicit LoopbackBackend(Engine& engine) {
        std::string pattern = (std::filesystem::temp_directory_path() / "scratchpot-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        folder = pattern;
        StorageFolders folders;
        folders.persistentData = folder / "data";
        folders.cache = folder / "cache";
        std::filesystem::create_directories(folders.cache);
        StorageFolders::SetCurrent(folders);

        test::ShippedSettings shipped = test::ShippedSettings::Load();
        settings = shipped.game;
        server = test::StartLoopbackBackend(folder / "backend.db", shipped.backend);
        settings.backend.rootAddress = server->RootAddress();
        GameSettings::SetCurrent(settings);
        transport = std::make_shared<CurlHttpTransport>(engine);
        HttpTransport::Install(transport);
    }
    ~LoopbackBackend() {
        HttpTransport::Install(nullptr);
        transport.reset();
        server->Stop();
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    LoopbackBackend(const LoopbackBackend&) = delete;
    LoopbackBackend& operator=(const LoopbackBackend&) = delete;

    std::filesystem::path folder;
    GameSettings settings;
    std::unique_ptr<backend::ReferenceBackend> server;
    std::shared_ptr<CurlHttpTransport> transport;
};

// Prints the program's summary line: "bench <name>: " and the rest, formatted as by printf.
[[gnu::format(printf, 2, 3)]] inline void Summary(const char* name, const char* format, ...) {
    std::printf("bench %s: ", name);
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
}

// The summary line of a figure that could not be measured; the program's exit status.
inline int Failed(const char* name, const char* target) {
    Summary(name, "failed (target %s)", target);
    return 1;
}

} // namespace sp::bench
