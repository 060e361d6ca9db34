#pragma once

#include "analytics/Api.h"
#include "analytics/TrackingManager.h"
#include "core/GameSettings.h"
#include "online/OnlineManager.h"
#include "platform/FixedReachability.h"
#include "platform/http/HttpTransport.h"
#include "support/RecordingAttribution.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sp::test {

// A transport that keeps every event request and answers it only when the test says so. Other
// requests (the online manager's) are kept apart and never answered.
class HeldTransport : public HttpTransport {
public:
    struct Pending {
        HttpRequest request;
        AsyncSource<HttpResponse> answer;
    };

    Async<HttpResponse> Send(HttpRequest request) override {
        if (request.url.find("/live/applications/") == std::string::npos) {
            others.push_back({std::move(request), {}});
            return others.back().answer.GetAsync();
        }
        sent.push_back(request);
        pending.push_back({std::move(request), {}});
        return pending.back().answer.GetAsync();
    }
    size_t InFlight() const override { return pending.size(); }
    bool Drain(double) override { return pending.empty(); }

    // Answers the oldest request in flight.
    void Answer(int status, std::string body = R"({"Total":0,"FailedTotalCount":0,"Events":[]})") {
        ASSERT_FALSE(pending.empty()) << "no request in flight";
        Pending p = std::move(pending.front());
        pending.pop_front();
        HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        if (status >= 400) r.error = "HTTP " + std::to_string(status);
        p.answer.SetResult(std::move(r));
    }

    std::vector<HttpRequest> sent;
    std::deque<Pending> pending;
    std::deque<Pending> others;
};

// A test world with the game's storage folders made in its temporary folder, event settings of its
// own and the held transport installed.
class AnalyticsWorld : public TestWorld {
public:
    static constexpr const char* host = "https://events.test.example";
    static constexpr const char* applicationId = "3f2b8c1e-5d4a-4e9b-8c7f-1a2b3c4d5e6f";
    static constexpr const char* key =
        "QW5hbHl0aWNzVGVzdEtleUFuYWx5dGljc1Rlc3RLZXlBbmFseXRpY3NUZXN0S2V5QW5hbHl0aWNzVGVzdEtleQ==";

    explicit AnalyticsWorld(uint64_t seed = 808) : TestWorld(seed) {
        MakeStorageFolders();
        GameSettings s;
        s.events.host = host;
        s.events.applicationId = applicationId;
        s.events.authorizationKey = key;
        s.app.version = "2.3.4";
        GameSettings::SetCurrent(s);
        transport = std::make_shared<HeldTransport>();
        HttpTransport::Install(transport);
        NetworkReachability::Install(network);
        InstallAttribution::Install(attribution);
    }

    // A client that has had its first resume.
    std::shared_ptr<Api> StartedApi() { return Api::CreateResumed(Api::Settings::FromGameSettings()); }

    // The tracking manager with the online manager it waits for; the attribution has been asked
    // for the player id and not answered yet.
    TrackingManager* SpawnTracking() {
        auto* tracking = Spawn<TrackingManager>("TrackingManager");
        Spawn<OnlineManager>("OnlineManager");
        Frames(2);
        EXPECT_TRUE(attribution->attributionAsked) << "the tracking manager asks for the player id";
        return tracking;
    }
    // The attribution service answers with the player id.
    void Identify(const std::string& playerId) {
        ASSERT_TRUE(attribution->attributionAsked);
        attribution->attributionAsked(playerId);
    }

    static nlohmann::ordered_json Parse(const std::string& text) {
        return nlohmann::ordered_json::parse(text);
    }
    static std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
        std::vector<std::string> keys;
        for (auto it = j.begin(); it != j.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }
    // The events of a sent batch.
    static nlohmann::ordered_json Events(const HttpRequest& r) { return Parse(r.body).at("events"); }

    std::shared_ptr<HeldTransport> transport;
    std::shared_ptr<FixedReachability> network = std::make_shared<FixedReachability>();
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
};

} // namespace sp::test
