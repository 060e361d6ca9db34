#pragma once

#include "backend/BackendRouter.h"
#include "backend/BackendSettings.h"
#include "backend/BackendStore.h"
#include "backend/FaultInjector.h"
#include "platform/DateTime.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace sp::backend {

// The reference game backend: every endpoint of the game and of the event-ingestion service
// over HTTP (HTTPS when a certificate is set), on SQLite. Runs on its own threads, in the game's
// process (embedded play, tests) or as the program scratchpot-backend.
class ReferenceBackend {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0; // 0: any free port
        std::filesystem::path database;
        BackendSettings settings;
        std::function<DateTime()> now; // the server's clock; the system's UTC time when empty
    };

    explicit ReferenceBackend(Options options); // opens the database; throws when it cannot
    ~ReferenceBackend();
    ReferenceBackend(const ReferenceBackend&) = delete;
    ReferenceBackend& operator=(const ReferenceBackend&) = delete;

    // Binds and starts serving; false with a reason when the address cannot be bound.
    bool Start(std::string& error);
    // Stops serving and waits for the server's threads.
    void Stop();

    int port() const { return port_; }
    bool tls() const;
    // "http://127.0.0.1:PORT" (or https), the game's backend root address.
    std::string RootAddress() const;

    FaultInjector& faults() { return faults_; }
    BackendStore& store() { return store_; }
    const BackendSettings& settings() const { return context_.settings; }
    std::vector<BackendRouter::RequestRecord> Requests() const { return router_->Requests(); }
    int CountRequests(const std::string& method, const std::string& path) const;
    void ClearRequests() { router_->ClearRequests(); }

private:
    Options options_;
    BackendStore store_;
    FaultInjector faults_;
    std::atomic<bool> stopping_{false};
    BackendContext context_;
    std::function<void()> widenQueue_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<BackendRouter> router_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace sp::backend
