// scratchpot-backend --port P --db FILE [--settings FILE] [--host H]
// The reference game backend as a program of its own.
#include "backend/ReferenceBackend.h"
#include "platform/StorageFolders.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>

namespace {

int Usage(const char* reason) {
    if (reason) std::fprintf(stderr, "scratchpot-backend: %s\n", reason);
    std::fprintf(stderr, "usage: scratchpot-backend --port P --db FILE [--settings FILE] [--host H]\n"
                         "  --port P         port to listen on (0: any free port, printed at start)\n"
                         "  --db FILE        the SQLite database (created when missing)\n"
                         "  --settings FILE  settings (default: the game's shipped settings)\n"
                         "  --host H         address to listen on (default 127.0.0.1)\n");
    return reason ? 2 : 0;
}

} // namespace

int main(int argc, char** argv) {
    using namespace sp::backend;
    ReferenceBackend::Options options;
    std::string settingsFile, port;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string db;
        if (a == "--help" || a == "-h") return Usage(nullptr);
        if (a == "--port") {
            if (!value(port)) return Usage("--port needs a number");
        } else if (a == "--db") {
            if (!value(db)) return Usage("--db needs a file");
            options.database = db;
        } else if (a == "--settings") {
            if (!value(settingsFile)) return Usage("--settings needs a file");
        } else if (a == "--host") {
            if (!value(options.host)) return Usage("--host needs an address");
        } else {
            return Usage(("unknown option " + a).c_str());
        }
    }
    if (port.empty() || options.database.empty()) return Usage("--port and --db are required");
    char* end = nullptr;
    long p = std::strtol(port.c_str(), &end, 10);
    if (*end || p < 0 || p > 65535) return Usage("--port needs a number from 0 to 65535");
    options.port = static_cast<int>(p);

    if (settingsFile.empty())
        settingsFile = (sp::StorageFolders::DefaultContent() / "settings" / "default.json").string();
    std::string error;
    auto settings = BackendSettings::Load(settingsFile, error);
    if (!settings) {
        std::fprintf(stderr, "scratchpot-backend: fatal: %s\n", error.c_str());
        return 1;
    }
    options.settings = std::move(*settings);

    // The server's threads inherit the blocked signals; this thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        ReferenceBackend backend(std::move(options));
        if (!backend.Start(error)) {
            std::fprintf(stderr, "scratchpot-backend: fatal: %s\n", error.c_str());
            return 1;
        }
        std::printf("scratchpot-backend listening on %s\n", backend.RootAddress().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
        backend.Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scratchpot-backend: fatal: %s\n", e.what());
        return 1;
    }
    return 0;
}
