#include "backend/BackendRouter.h"

#include "platform/Log.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <memory>

namespace sp::backend {

BackendRouter::BackendRouter(httplib::Server& server, BackendContext& context)
    : server_(server), context_(context) {
    server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Answers without a body (the router's 404, say) get an error record; a faulted answer
        // keeps its own.
        if (res.body.empty() && !res.content_provider_)
            BackendContext::SendError(res, res.status, BackendContext::StatusText(res.status));
    });
}

void BackendRouter::Get(const std::string& pattern, Access access, Handler handler) {
    server_.Get(pattern, Wrap(access, std::move(handler)));
}

void BackendRouter::Post(const std::string& pattern, Access access, Handler handler) {
    server_.Post(pattern, Wrap(access, std::move(handler)));
}

bool BackendRouter::SameSecret(const std::string& presented, const std::string& expected) {
    if (expected.empty() || presented.size() != expected.size()) return false;
    return CRYPTO_memcmp(presented.data(), expected.data(), expected.size()) == 0;
}

bool BackendRouter::CheckPlayer(const httplib::Request& req, httplib::Response& res) const {
    const auto& s = context_.settings;
    bool keys = SameSecret(req.get_header_value("X-Api-Key"), s.apiKey) &&
                SameSecret(req.get_header_value("X-Client-Token"), s.clientToken) &&
                SameSecret(req.get_header_value("X-App-Token"), s.clientToken);
    if (!keys) {
        BackendContext::SendError(res, 401, "unknown api key or client token");
        return false;
    }
    std::string player = BackendContext::PlayerOf(req);
    bool printable =
        std::all_of(player.begin(), player.end(), [](unsigned char c) { return c > 32 && c < 127; });
    if (player.empty() || player.size() > 128 || !printable) {
        BackendContext::SendError(res, 401, "missing or malformed player id");
        return false;
    }
    return true;
}

BackendRouter::Handler BackendRouter::Wrap(Access access, Handler handler) {
    return [this, access, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(requestsMutex_);
            requests_.push_back({req.method, req.path, std::chrono::steady_clock::now()});
        }
        if (auto fault = context_.faults.TakeBefore(req.method, req.path)) {
            if (fault->latencyMs > 0) context_.Pause(fault->latencyMs);
            if (fault->status > 0) {
                res.status = fault->status;
                if (fault->status == 204 || fault->status == 304 || fault->status < 200)
                    return; // answers that carry no body
                if (fault->body.empty())
                    BackendContext::SendError(res, fault->status, BackendContext::StatusText(fault->status));
                else {
                    res.status = fault->status;
                    res.set_content(fault->body, "application/json");
                }
                return;
            }
        }
        if (access != Access::Player || CheckPlayer(req, res)) {
            try {
                handler(req, res);
            } catch (const std::exception& e) {
                Log::Error(std::string("[Backend] ") + req.method + " " + req.path + " failed: " + e.what());
                BackendContext::SendError(res, 500, "internal error");
            }
        }
        if (auto fault = context_.faults.TakeAfter(req.method, req.path)) ApplyAnswerFault(*fault, res);
    };
}

void BackendRouter::ApplyAnswerFault(const FaultRule& rule, httplib::Response& res) {
    if (rule.latencyMs > 0) context_.Pause(rule.latencyMs);
    auto body = std::make_shared<std::string>(std::move(res.body));
    res.body.clear();
    std::string type = res.get_header_value("Content-Type");
    res.headers.erase("Content-Type");
    if (type.empty()) type = "application/json";
    if (rule.drop) {
        // Headers go out, then the connection closes before the body.
        res.set_content_provider(std::max<size_t>(body->size(), 1), type,
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    int interval = rule.slowBodyIntervalMs;
    BackendContext* context = &context_;
    res.set_content_provider(body->size(), type,
                             [body, interval, context](size_t offset, size_t, httplib::DataSink& sink) {
                                 context->Pause(interval);
                                 if (context->stopping) return false;
                                 return sink.write(body->data() + offset, 1);
                             });
}

std::vector<BackendRouter::RequestRecord> BackendRouter::Requests() const {
    std::lock_guard lock(requestsMutex_);
    return requests_;
}

void BackendRouter::ClearRequests() {
    std::lock_guard lock(requestsMutex_);
    requests_.clear();
}

} // namespace sp::backend
