#include "analytics/TrackingManager.h"
#include "online/OnlineManager.h"
#include "platform/FixedReachability.h"
#include "platform/IoActivity.h"
#include "platform/LocalInstallAttribution.h"
#include "platform/StorageFolders.h"
#include "platform/Uuid.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sp::test {
namespace {

// An attribution service whose answers the test gives by hand.
class HandAttribution : public InstallAttribution {
public:
    std::function<void(const std::string&)> attributed, adIdKnown;
    Failure attributionFailed, adIdFailed;
    std::function<void()> linkReady;
    std::vector<std::string> published;
    int attributionAsks = 0, adIdAsks = 0;

    void GetAttribution(std::function<void(const std::string&)> ok, Failure error) override {
        ++attributionAsks;
        attributed = ok;
        attributionFailed = error;
    }
    void GetAdvertisingId(std::function<void(const std::string&)> ok, Failure error) override {
        ++adIdAsks;
        adIdKnown = ok;
        adIdFailed = error;
    }
    void SetMediationLinkListener(std::function<void()> ready) override { linkReady = ready; }
    void PublishEvent(const std::string& name) override { published.push_back(name); }
    void PublishDetailEvent(const std::string& name, const std::string& c, const std::string& e,
                            const std::string& a) override {
        published.push_back(name + "|" + c + "|" + e + "|" + a);
    }
    void PublishPredefinedEvent(const PredefinedAttributionEvent& event) override {
        published.push_back(PredefinedAttributionEvent::KindName(event.kind));
    }
    void ForwardAdImpression(const std::string& impressionJson) override {
        published.push_back(impressionJson);
    }
};

class TrackingStartup : public ::testing::Test {
protected:
    TrackingStartup() {
        InstallAttribution::Install(attribution);
        NetworkReachability::Install(network);
        w.Spawn<OnlineManager>("OnlineManager"); // waits for the ids, asks nothing yet
        tracking = w.Spawn<TrackingManager>("TrackingManager");
        w.Frame();
    }
    TestWorld w;
    std::shared_ptr<HandAttribution> attribution = std::make_shared<HandAttribution>();
    std::shared_ptr<FixedReachability> network = std::make_shared<FixedReachability>();
    TrackingManager* tracking = nullptr;
};

TEST_F(TrackingStartup, LearnsThePlayerIdThenTheAdvertisingIdAndSendsWhatWasHeld) {
    EXPECT_TRUE(w.log.Has(LogLevel::Info, "Tracking manager Initialize"));
    EXPECT_EQ(attribution->attributionAsks, 1);
    tracking->TrackEvent("card_scratched");
    tracking->TrackEvent("payout_attempt", "units", "500", "");
    tracking->TrackEvent("mystery");
    EXPECT_TRUE(attribution->published.empty()) << "held until the player id is known";
    EXPECT_FALSE(tracking->isInitialized());

    attribution->attributed("player-42");
    EXPECT_EQ(tracking->userId(), "player-42");
    EXPECT_TRUE(w.log.Has(LogLevel::Info, "JustTrack initialized with id: player-42"));
    EXPECT_EQ(attribution->published,
              (std::vector<std::string>{"card_scratched", "mystery", "payout_attempt|units|500|"}))
        << "named events first, then detail events, each in order";
    EXPECT_TRUE(tracking->missedStringEvents().empty());
    EXPECT_EQ(attribution->adIdAsks, 1);
    EXPECT_FALSE(tracking->advertisingIdRetrieved());
    attribution->adIdKnown("ad-7");
    EXPECT_EQ(tracking->advertisingId(), "ad-7");
    EXPECT_TRUE(tracking->advertisingIdRetrieved());

    tracking->TrackEvent("spin_regular");
    EXPECT_EQ(attribution->published.back(), "spin_regular") << "sent at once now";

    EXPECT_FALSE(tracking->ironsourceInitialized());
    attribution->linkReady();
    EXPECT_TRUE(tracking->ironsourceInitialized());
    EXPECT_TRUE(w.log.Has(LogLevel::Info, "Tracking manager OnIronSourceInitialized"));
    EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
}

TEST_F(TrackingStartup, FailuresAreLoggedAndLeaveTheIdsEmpty) {
    attribution->attributionFailed("no consent");
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Just track not initialized: no consent"));
    EXPECT_TRUE(tracking->userId().empty());
    EXPECT_EQ(attribution->adIdAsks, 0);

    attribution->attributed("player-1");
    attribution->adIdFailed("limited ad tracking");
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Failed to get advertiser id info: limited ad tracking"));
    EXPECT_TRUE(tracking->advertisingIdRetrieved());
    EXPECT_TRUE(tracking->advertisingId().empty());
}

TEST(TrackingStartupNetwork, WaitsForTheNetworkFirst) {
    TestWorld w;
    auto attribution = std::make_shared<HandAttribution>();
    auto network = std::make_shared<FixedReachability>(Reachability::NotReachable);
    InstallAttribution::Install(attribution);
    NetworkReachability::Install(network);
    w.Spawn<OnlineManager>("OnlineManager");
    w.Spawn<TrackingManager>("TrackingManager");
    w.RunFor(10);
    EXPECT_EQ(attribution->attributionAsks, 0);
    network->value = Reachability::ReachableViaLocalAreaNetwork;
    w.Frame();
    EXPECT_EQ(attribution->attributionAsks, 1);
}

// The desktop stand-in keeps its ids in the data folder.
class LocalAttribution : public ::testing::Test {
protected:
    LocalAttribution() {
        StorageFolders f;
        f.persistentData = w.dir.path() / "data";
        f.cache = w.dir.path() / "cache";
        StorageFolders::SetCurrent(f);
    }
    // Frames until the condition holds, letting the file jobs finish in between.
    bool Until(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            IoActivity::Settle(100);
            w.Frame();
        }
        return done();
    }
    std::pair<std::string, std::string> Ask(LocalInstallAttribution& a) {
        std::string user, ad, error;
        a.GetAttribution([&](const std::string& id) { user = id; }, [&](const std::string& m) { error = m; });
        EXPECT_TRUE(Until([&] { return !user.empty() || !error.empty(); })) << "answered on the main thread";
        a.GetAdvertisingId([&](const std::string& id) { ad = id; }, [&](const std::string& m) { error = m; });
        EXPECT_TRUE(Until([&] { return !ad.empty() || !error.empty(); }));
        EXPECT_EQ(error, "");
        return {user, ad};
    }
    std::filesystem::path File() const {
        return StorageFolders::Current().persistentData / LocalInstallAttribution::IdentityFileName;
    }
    TestWorld w;
};

TEST_F(LocalAttribution, MakesIdsOnceAndKeepsThem) {
    std::pair<std::string, std::string> first, again;
    {
        LocalInstallAttribution a;
        first = Ask(a);
    }
    EXPECT_TRUE(Uuid::IsCanonical(first.first));
    EXPECT_TRUE(Uuid::IsCanonical(first.second));
    EXPECT_NE(first.first, first.second);
    EXPECT_EQ(first.first[14], '4') << "a random UUID";
    ASSERT_TRUE(std::filesystem::exists(File()));
    {
        LocalInstallAttribution a;
        again = Ask(a);
    }
    EXPECT_EQ(again, first);

    for (const char* damaged : {"{\"userId\":\"broken", R"({"userId":5,"advertisingId":[]})", "[]"}) {
        std::ofstream(File(), std::ios::trunc) << damaged;
        LocalInstallAttribution fresh;
        auto replaced = Ask(fresh);
        EXPECT_TRUE(Uuid::IsCanonical(replaced.first)) << damaged;
        EXPECT_NE(replaced.first, first.first) << damaged;
    }
}

TEST_F(LocalAttribution, TheMediationLinkIsReadyAfterTheAttributionAndAdIdsCanBeWithheld) {
    LocalInstallAttribution::Options o;
    o.advertisingIdAvailable = false;
    LocalInstallAttribution a(o);
    bool linked = false;
    a.SetMediationLinkListener([&] { linked = true; });
    std::string user, error;
    a.GetAttribution([&](const std::string& id) { user = id; }, [&](const std::string&) {});
    EXPECT_FALSE(linked);
    ASSERT_TRUE(Until([&] { return !user.empty(); }));
    EXPECT_TRUE(linked);
    a.GetAdvertisingId([&](const std::string&) {}, [&](const std::string& m) { error = m; });
    EXPECT_TRUE(error.empty()) << "answers come in a later frame";
    w.Frame();
    EXPECT_EQ(error, "advertising id not available on this device");
}

TEST(UuidText, RandomUuidsFromTheSeededSource) {
    Random r(7), same(7);
    std::string a = Uuid::NewV4(r), b = Uuid::NewV4(r);
    EXPECT_EQ(a, Uuid::NewV4(same));
    EXPECT_NE(a, b);
    EXPECT_TRUE(Uuid::IsCanonical(a));
    EXPECT_TRUE(std::string("89ab").find(a[19]) != std::string::npos) << "the RFC 4122 variant";
    EXPECT_FALSE(Uuid::IsCanonical("7d3c1f52-8a4e-4b6f-9c21-5e0a7b9d4c1"));
    EXPECT_FALSE(Uuid::IsCanonical("7d3c1f52x8a4e-4b6f-9c21-5e0a7b9d4c18"));
}

} // namespace
} // namespace sp::test
