#pragma once

#include "backend/BackendContext.h"
#include "backend/ReferenceBackend.h"
#include "core/GameSettings.h"
#include "online/RecordingTransport.h"
#include "platform/IoActivity.h"
#include "platform/WorkerPool.h"
#include "platform/http/CurlHttpTransport.h"
#include "support/ShippedBackend.h"
#include "support/TestWorld.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace sp::test {

// A test world talking to the reference backend on a loopback port through the real libcurl
// transport, with the shipped settings (root address pointed at the backend). While requests
// are in flight frames pass without moving the manual clock, so the game's clock only moves in
// its own waits and the test reads exact retry and cool-down times.
class LoopbackWorld : public TestWorld {
public:
    explicit LoopbackWorld(std::function<void(backend::BackendSettings&)> adjustBackend = {},
                           CurlHttpTransport::Options transportOptions = {}) {
        ShippedSettings shipped = ShippedSettings::Load();
        settings = shipped.game;
        shipped.backend.adminToken = backend::BackendContext::RandomHex(16);
        if (adjustBackend) adjustBackend(shipped.backend);
        server = StartLoopbackBackend(dir.path() / "backend.db", shipped.backend,
                                      [this] { return DateTime::FromTicks(serverNowTicks.load()); });
        settings.backend.rootAddress = server->RootAddress();
        GameSettings::SetCurrent(settings);
        MakeStorageFolders();
        transport = std::make_shared<CurlHttpTransport>(engine, transportOptions);
        recorder = std::make_shared<RecordingTransport>(transport);
        HttpTransport::Install(recorder);
    }
    ~LoopbackWorld() {
        HttpTransport::Install(nullptr);
        recorder.reset();
        transport.reset();
        server->Stop();
    }

    // One frame: 1/60 s of manual time, or none while a request or a file job is in flight (then
    // the frame waits for them a little first, so that the loop does not spin).
    void Step() {
        if (transport->InFlight() > 0 || WorkerPool::Shared().Busy()) {
            IoActivity::Settle(5); // requests and file jobs
            Frame(0);
        } else {
            Frame();
        }
    }
    // Steps until the condition holds; false after maxSeconds of manual time or 30 s of wall time.
    bool RunUntilOnline(const std::function<bool()>& condition, double maxSeconds = 120) {
        double end = engine.time().unscaledTime + maxSeconds;
        auto wallEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (engine.time().unscaledTime >= end || std::chrono::steady_clock::now() > wallEnd) return false;
            Step();
        }
        return true;
    }
    void RunOnlineFor(double seconds) {
        double end = engine.time().unscaledTime + seconds - 1e-9;
        while (engine.time().unscaledTime < end)
            Step();
    }
    void CreditVault(const std::string& player, int amount) {
        backend::BackendStore::Balances after;
        if (!server->store().CreditVault(player, amount, after)) throw std::runtime_error("credit refused");
    }

    GameSettings settings;
    // The backend's clock (read on its threads).
    std::atomic<int64_t> serverNowTicks{DateTime::FromParts(2026, 6, 1, 9, 0, 0).ticks};
    std::unique_ptr<backend::ReferenceBackend> server;
    std::shared_ptr<CurlHttpTransport> transport;
    std::shared_ptr<RecordingTransport> recorder; // the installed transport: curl, with notes
};

} // namespace sp::test
