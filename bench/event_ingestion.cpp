// The event client's cost per event: queuing 10,000 events (envelope and data serialised to
// text) and flushing them, in batches of 400, to the reference backend on a loopback port, in CPU
// time of the game's thread. The baseline, measured in the same run: building the same events as
// nlohmann documents and dumping them, without any queue or network.
#include "analytics/Api.h"
#include "analytics/GameCurrencyEvent.h"
#include "backend/BackendContext.h"
#include "backend/ReferenceBackend.h"
#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/StorageFolders.h"
#include "platform/http/CurlHttpTransport.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace sp {
namespace {

constexpr int eventCount = 10'000;

GameCurrencyEvent MakeEvent(int i) {
    GameCurrencyEvent e;
    e.currency_type = "coin";
    e.currency_value = 1000 + i;
    e.sink = (i % 3 == 0) ? -40 : 0;
    e.source = (i % 3 == 0) ? 0 : 25;
    return e;
}

// An engine, the reference backend on loopback, the libcurl transport and an event client.
struct World {
    ManualClock clock;
    Random random{2718};
    Engine engine{clock, random};
    std::filesystem::path dir;
    std::unique_ptr<backend::ReferenceBackend> server;
    std::shared_ptr<CurlHttpTransport> transport;
    std::shared_ptr<Api> api;

    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "scratchpot-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        dir = pattern;
        StorageFolders folders;
        folders.persistentData = dir / "data";
        folders.cache = dir / "cache";
        std::filesystem::create_directories(folders.cache);
        StorageFolders::SetCurrent(folders);

        std::string error;
        auto settings = GameSettings::Load(GameSettings::DefaultFile(), error);
        if (!settings) throw std::runtime_error(error);
        backend::ReferenceBackend::Options o;
        o.database = dir / "backend.db";
        o.settings = backend::BackendSettings::FromJson(settings->raw);
        server = std::make_unique<backend::ReferenceBackend>(o);
        if (!server->Start(error)) throw std::runtime_error(error);
        transport = std::make_shared<CurlHttpTransport>(engine);
        HttpTransport::Install(transport);

        Api::Settings s;
        s.host = server->RootAddress();
        s.applicationId = settings->events.applicationId;
        s.authorizationKey = settings->events.authorizationKey;
        s.appVersion = settings->app.version;
        s.packageId = settings->app.packageId;
        api = Api::Create(s);
        api->OnPause(false);
        api->SetUserId("6f1c2a9e-4b7d-4e3a-9c5f-2d8b7a6e1f04");
    }
    ~World() {
        api.reset();
        HttpTransport::Install(nullptr);
        transport.reset();
        server->Stop();
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Queues the events and sends them all; false when something did not arrive.
    bool QueueAndFlush() {
        for (int i = 0; i < eventCount; ++i)
            api->AddEvent("resource.refresh.system", EventType::monetization, MakeEvent(i));
        Async<void> flush = api->Flush();
        while (!flush.IsDone()) {
            transport->WaitForActivity(5);
            clock.Advance(1.0 / 60.0);
            engine.RunFrame();
        }
        return api->eventCache().empty();
    }
};

double ingestionMicros = -1, baselineMicros = -1;

// Keeps the console for the results: warnings and errors only.
class QuietLog : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override {
        if (level >= LogLevel::Warning)
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(text.size()),
                         text.data());
    }
};

void BM_QueueSerialiseAndFlush(benchmark::State& state) {
    World world;
    size_t sent = 0;
    for (auto _ : state) {
        if (!world.QueueAndFlush()) {
            state.SkipWithError("a batch failed");
            return;
        }
        sent += eventCount;
    }
    if (world.server->store().Events().size() != sent)
        state.SkipWithError("the backend did not get every event");
    state.SetItemsProcessed(static_cast<int64_t>(sent));
}
BENCHMARK(BM_QueueSerialiseAndFlush)->Unit(benchmark::kMillisecond);

void BM_PlainJsonDumps(benchmark::State& state) {
    std::vector<GameCurrencyEvent> events;
    for (int i = 0; i < eventCount; ++i)
        events.push_back(MakeEvent(i));
    size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& e : events) {
            nlohmann::json j = {{"event_version", "1.0.0"},
                                {"event_id", "0f8e7d6c-5b4a-4938-8271-605f4e3d2c1b"},
                                {"event_type", "monetization"},
                                {"event_name", "resource.refresh.system"},
                                {"event_timestamp", 1772000000},
                                {"app_version", "1.0.0"},
                                {"event_data",
                                 {{"user_id", "6f1c2a9e-4b7d-4e3a-9c5f-2d8b7a6e1f04"},
                                  {"session_id", "7a2b3c4d-5e6f-4a1b-8c2d-3e4f5a6b7c8d"},
                                  {"currency_type", e.currency_type},
                                  {"currency_value", e.currency_value},
                                  {"sink", e.sink},
                                  {"source", e.source}}}};
            std::string text = j.dump();
            bytes += text.size();
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PlainJsonDumps)->Unit(benchmark::kMillisecond);

// Keeps the CPU time per event of each benchmark's last run.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations <= 0) continue;
            double perEvent = r.cpu_accumulated_time / static_cast<double>(r.iterations) / eventCount * 1e6;
            if (r.run_name.function_name == "BM_QueueSerialiseAndFlush") ingestionMicros = perEvent;
            if (r.run_name.function_name == "BM_PlainJsonDumps") baselineMicros = perEvent;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace
} // namespace sp

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    sp::QuietLog quiet;
    sp::Log::SetSink(&quiet);
    sp::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (sp::ingestionMicros < 0 || sp::baselineMicros <= 0) {
        std::printf("bench event_ingestion: failed (target < 20)\n");
        return 1;
    }
    std::printf("bench event_ingestion: %.2f CPU microseconds per event (target < 20); "
                "%.2fx the %.2f us of a plain nlohmann dump of the same event\n",
                sp::ingestionMicros, sp::ingestionMicros / sp::baselineMicros, sp::baselineMicros);
    return sp::ingestionMicros < 20 ? 0 : 1;
}
