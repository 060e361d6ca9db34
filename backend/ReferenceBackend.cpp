#include "backend/ReferenceBackend.h"

#include "backend/BackendEndpoints.h"
#include "platform/Clock.h"
#include "platform/Log.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>

namespace sp::backend {

namespace {

// The library listens with a short queue of pending connections; a burst of clients (a test's
// threads, the benchmark) would wait a second each for their connection to be retried. Listening
// again on the bound socket makes the queue as long as the system allows.
template <class Base> class WideQueueServer : public Base {
public:
    using Base::Base;
    void WidenQueue() { ::listen(this->svr_sock_, SOMAXCONN); }
};

std::unique_ptr<httplib::Server> MakeServer(const BackendSettings& s, std::function<void()>& widen) {
    if (s.tlsCertFile.empty() != s.tlsKeyFile.empty())
        throw std::runtime_error("TLS needs both referenceBackend.tls.certFile and keyFile");
    if (s.tlsCertFile.empty()) {
        auto server = std::make_unique<WideQueueServer<httplib::Server>>();
        widen = [raw = server.get()] { raw->WidenQueue(); };
        return server;
    }
    auto server =
        std::make_unique<WideQueueServer<httplib::SSLServer>>(s.tlsCertFile.c_str(), s.tlsKeyFile.c_str());
    if (!server->is_valid()) throw std::runtime_error("cannot load the TLS certificate or key");
    widen = [raw = server.get()] { raw->WidenQueue(); };
    return server;
}

std::function<DateTime()> SystemNow() {
    return [] { return SystemClock().UtcNow(); };
}

} // namespace

ReferenceBackend::ReferenceBackend(Options options)
    : options_(std::move(options)),
      store_(options_.database), context_{options_.settings, store_, faults_,
                                          options_.now ? options_.now : SystemNow(), stopping_},
      server_(MakeServer(options_.settings, widenQueue_)) {
    faults_.SetRules(options_.settings.faults);
    server_->set_keep_alive_max_count(1000);
    server_->set_tcp_nodelay(true); // answers are small: no waiting for acknowledgements
    server_->set_payload_max_length(8u << 20);
    router_ = std::make_unique<BackendRouter>(*server_, context_);
    AddUserEndpoints(*router_, context_);
    AddWalletEndpoints(*router_, context_);
    AddPayoutEndpoints(*router_, context_);
    AddEventEndpoints(*router_, context_);
    AddAdminEndpoints(*router_, context_);
}

ReferenceBackend::~ReferenceBackend() {
    Stop();
}

bool ReferenceBackend::Start(std::string& error) {
    if (thread_.joinable()) return true;
    stopping_ = false;
    if (options_.port == 0)
        port_ = server_->bind_to_any_port(options_.host);
    else
        port_ = server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
    if (port_ <= 0) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        port_ = 0;
        return false;
    }
    widenQueue_();
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The server's stop() only takes effect once its loop runs; wait for that here.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    Log::Info("[Backend] serving " + RootAddress());
    return true;
}

void ReferenceBackend::Stop() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    server_->stop();
    thread_.join();
}

bool ReferenceBackend::tls() const {
    return !options_.settings.tlsCertFile.empty();
}

std::string ReferenceBackend::RootAddress() const {
    std::string host =
        options_.host.find(':') != std::string::npos ? "[" + options_.host + "]" : options_.host;
    return std::string(tls() ? "https" : "http") + "://" + host + ":" + std::to_string(port_);
}

int ReferenceBackend::CountRequests(const std::string& method, const std::string& path) const {
    int n = 0;
    for (auto& r : router_->Requests())
        if (r.method == method && r.path == path) ++n;
    return n;
}

} // namespace sp::backend
