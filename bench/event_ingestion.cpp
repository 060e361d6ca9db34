// The event client's cost per event: queuing 10,000 events (envelope and data serialised to
// text) and flushing them, in batches of 400, to the reference backend on a loopback port, in CPU
// time of the game's thread. The baseline, measured in the same run: building the same events as
// nlohmann documents and dumping them, without any queue or network.
#include "BenchSupport.h"
#include "analytics/Api.h"
#include "analytics/GameCurrencyEvent.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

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
struct World : bench::SimulatedEngine {
    bench::LoopbackBackend backend{engine};
    std::shared_ptr<Api> api;

    World() : SimulatedEngine(2718) {
        Api::Settings s;
        s.host = backend.server->RootAddress();
        s.applicationId = backend.settings.events.applicationId;
        s.authorizationKey = backend.settings.events.authorizationKey;
        s.appVersion = backend.settings.app.version;
        s.packageId = backend.settings.app.packageId;
        api = Api::CreateResumed(s);
        api->SetUserId("6f1c2a9e-4b7d-4e3a-9c5f-2d8b7a6e1f04");
    }
    ~World() { api.reset(); } // its connections close before the backend stops

    // Queues the events and sends them all; false when something did not arrive.
    bool QueueAndFlush() {
        for (int i = 0; i < eventCount; ++i)
            api->AddEvent("resource.refresh.system", EventType::monetization, MakeEvent(i));
        Async<void> flush = api->Flush();
        while (!flush.IsDone()) {
            backend.transport->WaitForActivity(5);
            Step();
        }
        return api->eventCache().empty();
    }
};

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
    if (world.backend.server->store().Events().size() != sent)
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

} // namespace
} // namespace sp

int main(int argc, char** argv) {
    using namespace sp::bench;
    sp::QuietLog quiet;
    sp::Log::SetSink(&quiet);
    RunRecorder runs;
    if (!RunBenchmarks(argc, argv, runs)) return 1;
    // CPU time per event
    double ingestionMicros = runs.CpuSeconds("BM_QueueSerialiseAndFlush") / sp::eventCount * 1e6;
    double baselineMicros = runs.CpuSeconds("BM_PlainJsonDumps") / sp::eventCount * 1e6;
    if (ingestionMicros < 0 || baselineMicros <= 0) return Failed("event_ingestion", "< 20");
    Summary(
        "event_ingestion",
        "%.2f CPU microseconds per event (target < 20); %.2fx the %.2f us of a plain nlohmann dump of the "
        "same event",
        ingestionMicros, ingestionMicros / baselineMicros, baselineMicros);
    return ingestionMicros < 20 ? 0 : 1;
}
