#include "analytics/TrackingManager.h"
#include "backend/BackendStore.h"
#include "economy/InventoryManager.h"
#include "online/LoopbackBackend.h"
#include "online/OnlineManager.h"
#include "platform/FixedReachability.h"
#include "platform/LocalInstallAttribution.h"
#include "platform/Uuid.h"
#include "platform/WorkerPool.h"
#include "scenes/SceneBuilders.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace sp::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> envelopeKeys{"event_version",   "event_id",    "event_type", "event_name",
                                            "event_timestamp", "app_version", "event_data"};

std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

struct Arrived {
    nlohmann::ordered_json event;
    int64_t batch;
};

std::vector<Arrived> Named(backend::BackendStore& store, const std::string& name) {
    std::vector<Arrived> out;
    for (auto& e : store.Events()) {
        auto j = nlohmann::ordered_json::parse(e.text);
        if (j.value("event_name", "") == name) out.push_back({j, e.batch});
    }
    return out;
}

// Checks one arrived event's envelope; its data's members after the two ids are the caller's.
void ExpectEnvelope(const nlohmann::ordered_json& e, const std::string& type, const std::string& version,
                    const std::string& player) {
    EXPECT_EQ(Keys(e), envelopeKeys) << e.dump();
    EXPECT_EQ(e["event_version"], "1.0.0");
    EXPECT_TRUE(Uuid::IsCanonical(e["event_id"].get<std::string>())) << e.dump();
    EXPECT_EQ(e["event_type"], type);
    EXPECT_GT(e["event_timestamp"].get<int64_t>(), 1'700'000'000) << "Unix seconds";
    EXPECT_EQ(e["app_version"], version);
    auto keys = Keys(e["event_data"]);
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0], "user_id");
    EXPECT_EQ(keys[1], "session_id");
    EXPECT_EQ(e["event_data"]["user_id"], player);
    EXPECT_TRUE(Uuid::IsCanonical(e["event_data"]["session_id"].get<std::string>())) << e.dump();
}

// The game's own scenes and managers in this process against the reference backend on loopback,
// as in embedded play: boot, attribution, profile download, the start event, then coin and dollar
// changes through the inventory.
TEST(AnalyticsEndToEnd, TheGameSendsItsStartAndResourceEventsInBatches) {
    LoopbackWorld world;
    GameSettings settings = GameSettings::Current();
    settings.events.host = world.server->RootAddress(); // embedded play: events go to the same backend
    GameSettings::SetCurrent(settings);
    NetworkReachability::Install(std::make_shared<FixedReachability>());
    scenes::RegisterGameScenes(world.engine);
    world.engine.LoadSceneNow(0);
    ASSERT_TRUE(world.RunUntilOnline(
        [] { return OnlineManager::exists() && OnlineManager::instanceOrNull()->isInitialized(); }, 600));
    auto& store = world.server->store();
    ASSERT_TRUE(world.RunUntilOnline([&] { return !Named(store, "app.start.system").empty(); }, 30))
        << "the start event goes out with the next flush";
    TrackingManager* tracking = TrackingManager::instanceOrNull();
    std::string player = tracking->userId();
    ASSERT_TRUE(Uuid::IsCanonical(player));

    // Coins and dollars change; the coin listener (the runtime values, with a later issue) sends
    // the in-house event with the count after the change, as it will.
    InventoryManager* inventory = InventoryManager::instanceOrNull();
    ASSERT_TRUE(world.RunUntilOnline([&] { return inventory->isLoaded(); }, 30));
    int coinsBefore = inventory->GetCount(Currency::Coin);
    auto change = [&](Currency currency, double amount) {
        inventory->AddAmount(currency, amount);
        if (currency == Currency::Coin)
            tracking->TrackUserCurrencyEvent("coin", inventory->GetCount(Currency::Coin),
                                             static_cast<int>(amount));
    };
    change(Currency::Coin, 500);
    change(Currency::Coin, -40);
    change(Currency::Dollar, 0.25);
    change(Currency::Coin, 0);
    ASSERT_TRUE(
        world.RunUntilOnline([&] { return Named(store, "resource.refresh.system").size() == 3; }, 30));
    world.RunOnlineFor(6); // a further flush sends nothing more

    auto start = Named(store, "app.start.system");
    ASSERT_EQ(start.size(), 1u) << "once per run";
    ExpectEnvelope(start[0].event, "core_platform", settings.app.version, player);
    EXPECT_EQ(Keys(start[0].event["event_data"]),
              (std::vector<std::string>{"user_id", "session_id", "advertiser_id", "device_model",
                                        "device_name", "language", "build_version", "location"}));
    EXPECT_EQ(start[0].event["event_data"]["advertiser_id"], tracking->advertisingId());
    EXPECT_EQ(start[0].event["event_data"]["build_version"], settings.app.version);

    auto resources = Named(store, "resource.refresh.system");
    ASSERT_EQ(resources.size(), 3u);
    struct Expected {
        int value, sink, source;
    };
    std::vector<Expected> expected{
        {coinsBefore + 500, 0, 500}, {coinsBefore + 460, -40, 0}, {coinsBefore + 460, 0, 0}};
    for (size_t i = 0; i < resources.size(); ++i) {
        auto& e = resources[i].event;
        ExpectEnvelope(e, "monetization", settings.app.version, player);
        EXPECT_EQ(e["event_data"].dump(),
                  nlohmann::ordered_json({{"user_id", player},
                                          {"session_id", e["event_data"]["session_id"]},
                                          {"currency_type", "coin"},
                                          {"currency_value", expected[i].value},
                                          {"sink", expected[i].sink},
                                          {"source", expected[i].source}})
                      .dump());
        EXPECT_EQ(e["event_data"]["session_id"], start[0].event["event_data"]["session_id"]) << "one session";
        EXPECT_EQ(resources[i].batch, resources[0].batch) << "queued together, sent in one batch";
    }
    EXPECT_GT(resources[0].batch, start[0].batch) << "a later flush than the start event";
    EXPECT_EQ(store.Events().size(), 4u) << "nothing else was tracked, nothing twice";

    // The attribution stand-in recorded the coin and dollar changes as resource events.
    WorkerPool::Shared().WaitIdle();
    std::ifstream file(StorageFolders::Current().persistentData / LocalInstallAttribution::EventsFileName);
    std::vector<nlohmann::json> resourceLines;
    for (std::string line; std::getline(file, line);) {
        auto j = nlohmann::json::parse(line);
        if (j.value("kind", "").starts_with("resource_")) resourceLines.push_back(j);
    }
    ASSERT_EQ(resourceLines.size(), 4u);
    EXPECT_EQ(resourceLines[0],
              nlohmann::json(
                  {{"kind", "resource_gained"}, {"texts", {"currency", "coins", ""}}, {"value", 500.0}}));
    EXPECT_EQ(resourceLines[1]["kind"], "resource_spent");
    EXPECT_EQ(resourceLines[1]["value"], -40.0);
    EXPECT_EQ(resourceLines[2]["texts"], nlohmann::json({"currency", "dollars", ""}));
    EXPECT_EQ(resourceLines[3]["kind"], "resource_spent") << "no change counts as spent";
}

// The game program itself, headless with its embedded backend: after the run the backend's
// database holds the start event of the player the attribution stand-in made.
TEST(AnalyticsEndToEnd, TheHeadlessGameReportsItsStartToItsEmbeddedBackend) {
    TempDir dir;
    ProgramRun run = ProgramRun::HeadlessGame({"--seconds", "20", "--data-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream identityFile(dir.path() / "data" / LocalInstallAttribution::IdentityFileName);
    ASSERT_TRUE(identityFile) << run.output;
    auto identity = nlohmann::json::parse(identityFile);
    std::string error;
    auto shipped = GameSettings::Load(GameSettings::DefaultFile(), error);
    ASSERT_TRUE(shipped) << error;
    ASSERT_FALSE(shipped->events.authorizationKey.empty());
    EXPECT_EQ(run.output.find(shipped->events.authorizationKey), std::string::npos)
        << "the authorization key is never logged";

    backend::BackendStore store(dir.path() / "data" / "backend.db");
    auto start = Named(store, "app.start.system");
    ASSERT_EQ(start.size(), 1u) << run.output;
    ExpectEnvelope(start[0].event, "core_platform", "1.0.0", identity["userId"]);
    EXPECT_EQ(start[0].event["event_data"]["advertiser_id"], identity["advertisingId"]);
}

} // namespace
} // namespace sp::test
