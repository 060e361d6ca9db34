#pragma once

#include "platform/http/HttpTransport.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace sp {

class Engine;

// The transport on libcurl's multi interface: every transfer advances a step in the frame loop's
// I/O step (Poll) and never blocks it; names are resolved on libcurl's resolver threads. One
// connection cache is shared by all requests, so connections to a host are reused. HTTPS
// certificates are always verified (against a CA file when one is set); plain http is refused
// except for loopback addresses, redirects included (they are followed here, each hop checked).
class CurlHttpTransport : public HttpTransport {
public:
    struct Options {
        std::string caFile;              // trust these certificates instead of the system's
        size_t maxBodyBytes = 32u << 20; // a longer answer fails
        int maxRedirects = 5;
    };

    explicit CurlHttpTransport(Engine& engine);
    CurlHttpTransport(Engine& engine, Options options);
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    Async<HttpResponse> Send(HttpRequest request) override;
    size_t InFlight() const override { return transfers_.size(); }
    bool Drain(double maxSeconds) override;

    // One non-blocking step of every transfer; completes the answered ones.
    void Poll();
    // Waits (blocking the caller, never a frame) until a transfer's socket has news or the time
    // has passed. For test and benchmark loops that would otherwise spin.
    void WaitForActivity(int maxMilliseconds);
    // Connections opened so far; a request on a reused connection opens none.
    uint64_t ConnectionsOpened() const { return connectionsOpened_; }

    // What HttpTransport::Current() uses when it makes a transport (set from the game settings).
    static Options& DefaultOptions();

private:
    struct Transfer;
    using Clock = std::chrono::steady_clock;

    bool Configure(Transfer& t, std::string& error);
    // Redirect, finished answer or failure; false when the transfer goes on (a redirect).
    bool Finish(Transfer& t, int curlResult, HttpResponse& out);

    Engine& engine_;
    Options options_;
    void* multi_ = nullptr;
    int pollerId_ = 0;
    int activityId_ = 0;
    uint64_t connectionsOpened_ = 0;
    std::unordered_map<void*, std::unique_ptr<Transfer>> transfers_;
};

} // namespace sp
