#include "backend/ReferenceBackend.h"

#include "backend/BackendEndpoints.h"
#include "platform/Clock.h"
#include "platform/Log.h"

#include <httplib.h>

#include <stdexcept>

namespace sp::backend {

namespace {

std::unique_ptr<httplib::Server> MakeServer(const BackendSettings& s) {
    if (s.tlsCertFile.empty() != s.tlsKeyFile.empty())
        throw std::runtime_error("TLS needs both referenceBackend.tls.certFile and keyFile");
    if (s.tlsCertFile.empty()) return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(s.tlsCertFile.c_str(), s.tlsKeyFile.c_str());
    if (!server->is_valid()) throw std::runtime_error("cannot load the TLS certificate or key");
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
      server_(MakeServer(options_.settings)) {
    faults_.SetRules(options_.settings.faults);
    server_->set_keep_alive_max_count(1000);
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
    thread_ = std::thread([this] { server_->listen_after_bind(); });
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
