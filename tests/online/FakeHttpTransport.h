#pragma once

#include "platform/Engine.h"
#include "platform/http/HttpTransport.h"

#include <functional>
#include <vector>

namespace sp::test {

// A transport that records every request and answers it in the next frame's I/O step, as the
// script says (status 200 and "{}" unless told otherwise).
class FakeHttpTransport : public HttpTransport {
public:
    struct Sent {
        HttpRequest request;
        double at = 0; // real seconds of the engine when it was sent
    };

    explicit FakeHttpTransport(Engine& engine) : engine_(engine) {
        pollerId_ = engine_.AddIoPoller([this] { Deliver(); });
    }
    ~FakeHttpTransport() override {
        if (Engine::HasCurrent() && &Engine::Current() == &engine_) engine_.RemoveIoPoller(pollerId_);
    }

    std::function<HttpResponse(const HttpRequest&)> answer = [](const HttpRequest& r) {
        return Reply(200, "{}", r.url);
    };
    std::vector<Sent> sent;

    static HttpResponse Reply(int status, std::string body, std::string url = {}) {
        HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        r.finalUrl = std::move(url);
        if (status >= 400) r.error = "HTTP/1.1 " + std::to_string(status);
        if (status == 0) r.error = "Couldn't connect to server";
        return r;
    }

    Async<HttpResponse> Send(HttpRequest request) override {
        sent.push_back({request, engine_.time().unscaledTime});
        AsyncSource<HttpResponse> source;
        pending_.push_back({source, answer(request)});
        return source.GetAsync();
    }
    size_t InFlight() const override { return pending_.size(); }
    bool Drain(double) override {
        Deliver();
        return true;
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (auto& s : sent)
            out.push_back(s.request.url);
        return out;
    }

private:
    void Deliver() {
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto& [source, response] : batch)
            source.SetResult(response);
    }

    Engine& engine_;
    int pollerId_ = 0;
    std::vector<std::pair<AsyncSource<HttpResponse>, HttpResponse>> pending_;
};

} // namespace sp::test
