#include "analytics/Api.h"
#include "analytics/TrackScreenTime.h"
#include "backend/BackendTestServer.h"
#include "platform/http/CurlHttpTransport.h"

#include <map>

namespace sp::test {
namespace {

// The event client on libcurl against the reference backend on a loopback port.
class IngestionBackendTest : public ::testing::Test {
protected:
    TestWorld world{4242};
    BackendTestServer backend;
    std::shared_ptr<CurlHttpTransport> transport = std::make_shared<CurlHttpTransport>(world.engine);
    std::shared_ptr<Api> api; // parks its queue in the world's temporary cache folder

    void TearDown() override {
        // Closing the client's connections first lets the server stop without waiting them out.
        api.reset();
        HttpTransport::Install(nullptr);
        transport.reset();
    }

    void SetUp() override {
        HttpTransport::Install(transport);
        api = Api::CreateResumed(Settings(backend.settings.eventsAuthorizationKey));
    }

    Api::Settings Settings(const std::string& key) const {
        Api::Settings s;
        s.host = backend.server->RootAddress();
        s.applicationId = backend.settings.eventsApplicationId;
        s.authorizationKey = key;
        s.appVersion = "1.0.0";
        s.packageId = "com.scratchpot.game";
        return s;
    }

    void Queue(int from, int to) {
        for (int i = from; i < to; ++i) {
            TrackScreenTime e;
            e.minutes = i;
            api->AddEvent("screen_time", EventType::game_specific, std::move(e));
        }
    }

    // Frames with the client's tick until the condition holds, waiting on the sockets in between.
    bool RunUntil(const std::function<bool()>& done, double maxGameSeconds = 60) {
        double end = world.engine.time().unscaledTime + maxGameSeconds;
        while (!done()) {
            if (world.engine.time().unscaledTime >= end) return false;
            world.Frame();
            api->Tick();
            if (transport->InFlight() > 0) transport->WaitForActivity(5);
        }
        return true;
    }
};

TEST_F(IngestionBackendTest, EveryEventArrivesAsSentInBatchesOfFourHundred) {
    Queue(0, 950);
    std::vector<std::string> queued = api->eventCache();
    ASSERT_TRUE(
        RunUntil([&] { return backend.server->store().Events().size() == 950 && !api->isFlushing(); }));
    auto stored = backend.server->store().Events();
    std::vector<std::string> texts;
    std::map<int64_t, int> perBatch;
    for (auto& e : stored) {
        texts.push_back(e.text);
        ++perBatch[e.batch];
    }
    EXPECT_EQ(texts, queued) << "each event stored exactly as queued, in queue order";
    std::vector<int> sizes;
    for (auto& [batch, count] : perBatch)
        sizes.push_back(count);
    EXPECT_EQ(sizes, (std::vector<int>{400, 400, 150}));
    EXPECT_EQ(backend.server->CountRequests("POST", "/live/applications/" +
                                                        backend.settings.eventsApplicationId + "/events"),
              3);
    EXPECT_TRUE(api->eventCache().empty());
}

TEST_F(IngestionBackendTest, AWrongKeyIsRefusedAndTheEventsStayQueued) {
    api = Api::CreateResumed(Settings("bm90IHRoZSBrZXk="));
    Queue(0, 3);
    ASSERT_TRUE(RunUntil(
        [&] { return world.log.Has(LogLevel::Error, "Api call [Velloran.PostEventsResult]: 401"); }));
    ASSERT_TRUE(RunUntil([&] { return !api->isFlushing(); }));
    EXPECT_EQ(api->eventCache().size(), 3u);
    EXPECT_TRUE(backend.server->store().Events().empty());
}

TEST_F(IngestionBackendTest, ABatchTheServiceFailsArrivesWithTheNextFlush) {
    backend::FaultRule rule;
    rule.method = "POST";
    rule.path = "/live/applications/*";
    rule.status = 503;
    rule.times = 1;
    backend.server->faults().SetRules({rule});
    Queue(0, 450);
    ASSERT_TRUE(
        RunUntil([&] { return backend.server->store().Events().size() == 50 && !api->isFlushing(); }));
    EXPECT_EQ(api->eventCache().size(), 400u) << "the failed first batch waits for the next flush";
    DateTime failedAt = world.clock.UtcNow();
    ASSERT_TRUE(RunUntil([&] { return backend.server->store().Events().size() == 450; }));
    EXPECT_GE(world.clock.UtcNow() - failedAt, TimeSpan::FromSeconds(4.9));
    auto stored = backend.server->store().Events();
    EXPECT_EQ(nlohmann::json::parse(stored[0].text)["event_data"]["minutes"], 400);
    EXPECT_EQ(nlohmann::json::parse(stored[50].text)["event_data"]["minutes"], 0);
}

} // namespace
} // namespace sp::test
