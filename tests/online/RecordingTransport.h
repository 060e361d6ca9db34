#pragma once

#include "platform/Engine.h"
#include "platform/http/HttpTransport.h"

#include <memory>
#include <vector>

namespace sp::test {

// Passes every request on to another transport and notes when (in the engine's real time) it
// was sent and answered.
class RecordingTransport : public HttpTransport {
public:
    struct Exchange {
        std::string method;
        std::string url;
        double sentAt = 0;
        double answeredAt = -1; // -1 while in flight
        int status = -1;
    };

    explicit RecordingTransport(std::shared_ptr<HttpTransport> inner) : inner_(std::move(inner)) {}

    Async<HttpResponse> Send(HttpRequest request) override {
        auto log = log_;
        size_t index = log->size();
        log->push_back({request.method, request.url, Engine::Current().time().unscaledTime});
        return Note(log, index, inner_->Send(std::move(request)));
    }
    size_t InFlight() const override { return inner_->InFlight(); }
    bool Drain(double maxSeconds) override { return inner_->Drain(maxSeconds); }

    const std::vector<Exchange>& exchanges() const { return *log_; }
    std::vector<Exchange> To(const std::string& method, const std::string& pathEnd) const {
        std::vector<Exchange> out;
        for (auto& e : *log_)
            if (e.method == method && e.url.size() >= pathEnd.size() &&
                e.url.compare(e.url.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
                out.push_back(e);
        return out;
    }

private:
    static Async<HttpResponse> Note(std::shared_ptr<std::vector<Exchange>> log, size_t index,
                                    Async<HttpResponse> answer) {
        HttpResponse r = co_await answer;
        (*log)[index].answeredAt = Engine::Current().time().unscaledTime;
        (*log)[index].status = r.status;
        co_return r;
    }

    std::shared_ptr<HttpTransport> inner_;
    std::shared_ptr<std::vector<Exchange>> log_ = std::make_shared<std::vector<Exchange>>();
};

} // namespace sp::test
