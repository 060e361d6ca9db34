#include "analytics/TrackingManager.h"
#include "backend/BackendStore.h"
#include "config/CSVLoader.h"
#include "core/GlobalCallbacks.h"
#include "economy/InventoryManager.h"
#include "online/LoopbackBackend.h"
#include "online/OnlineManager.h"
#include "platform/FixedReachability.h"
#include "platform/LocalInstallAttribution.h"
#include "platform/Resources.h"
#include "platform/Uuid.h"
#include "platform/WorkerPool.h"
#include "scenes/SceneBuilders.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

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

    // Coins and dollars change as the game changes them: granted, then announced; the runtime
    // values send the in-house event of each coin change with the count after it.
    InventoryManager* inventory = InventoryManager::instanceOrNull();
    ASSERT_TRUE(world.RunUntilOnline([&] { return inventory->isLoaded(); }, 30));
    int coinsBefore = inventory->GetCount(Currency::Coin);
    auto change = [&](Currency currency, double amount) {
        inventory->AddAmount(currency, amount);
        GlobalCallbacks::CurrencyChangedDlg.NotifyAction({currency, amount});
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

// The coin change of each of the first basic cards: the scripted first-time rewards of the shipped
// tables (a new player's first cards pay these, whatever the seed).
std::vector<int> FirstCardCoins(size_t cards) {
    auto table = [](const char* name) {
        return CSVLoader::ParseCsv(Resources::ReadFile(SourceDir() / "assets" / "Data" / name));
    };
    auto scripted = table("BasicCards_FTUE.csv");
    auto items = table("Items.csv");
    std::vector<int> coins;
    for (size_t i = 0; i < cards && i < scripted.size(); ++i) {
        int amount = 0;
        for (auto& item : items)
            if (item["Item_Id"] == scripted[i]["Item_Id"] && !item["Coin"].empty())
                amount = std::stoi(item["Coin"]);
        coins.push_back(amount);
    }
    return coins;
}

// The game program itself, headless with its embedded backend, plays three cards. Afterwards the
// backend's database holds what the game reported: its start, each card's first-time milestone and
// each coin change of the rewards, with their envelopes, in a few batches.
TEST(AnalyticsEndToEnd, TheHeadlessGamePlayingThreeCardsReportsThemToItsEmbeddedBackend) {
    TempDir dir;
    ProgramRun run =
        ProgramRun::HeadlessGame({"--autoplay", "3", "--seed", "5", "--data-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("autoplay: 3 cards played, coins 0 -> "), std::string::npos) << run.output;
    std::ifstream identityFile(dir.path() / "data" / LocalInstallAttribution::IdentityFileName);
    ASSERT_TRUE(identityFile) << run.output;
    auto identity = nlohmann::json::parse(identityFile);
    const std::string player = identity["userId"];
    std::string error;
    auto shipped = GameSettings::Load(GameSettings::DefaultFile(), error);
    ASSERT_TRUE(shipped) << error;
    ASSERT_FALSE(shipped->events.authorizationKey.empty());
    EXPECT_EQ(run.output.find(shipped->events.authorizationKey), std::string::npos)
        << "the authorization key is never logged";

    // What should have come: the start, then per card its milestone and, when it paid coins, the
    // coin change with the running count.
    const std::vector<std::string> milestones{"1st_card_scratched.user", "2nd_card_scratched.user",
                                              "3rd_card_scratched.user"};
    std::vector<std::string> expectedNames{"app.start.system"};
    struct Coins {
        int value, sink, source;
    };
    std::vector<Coins> expectedCoins;
    int count = 0;
    std::vector<int> perCard = FirstCardCoins(3);
    ASSERT_EQ(perCard.size(), 3u);
    for (size_t card = 0; card < perCard.size(); ++card) {
        expectedNames.push_back(milestones[card]);
        if (perCard[card] == 0) continue;
        count += perCard[card];
        expectedNames.push_back("resource.refresh.system");
        expectedCoins.push_back(
            {count, TrackingManager::Sink(perCard[card]), TrackingManager::Source(perCard[card])});
    }
    ASSERT_FALSE(expectedCoins.empty()) << "the first cards pay coins";

    backend::BackendStore store(dir.path() / "data" / "backend.db");
    std::vector<Arrived> arrived;
    for (auto& e : store.Events())
        arrived.push_back({nlohmann::ordered_json::parse(e.text), e.batch});
    std::vector<std::string> names;
    for (auto& a : arrived)
        names.push_back(a.event["event_name"]);
    ASSERT_EQ(names, expectedNames) << "each once, in the order they happened";

    const std::string session = arrived[0].event["event_data"]["session_id"];
    size_t coinEvent = 0;
    std::set<int64_t> batches;
    for (size_t i = 0; i < arrived.size(); ++i) {
        const auto& e = arrived[i].event;
        const std::string& name = names[i];
        ExpectEnvelope(e, name == "app.start.system" ? "core_platform" : "monetization", "1.0.0", player);
        EXPECT_EQ(e["event_data"]["session_id"], session) << "one session";
        if (i > 0) {
            EXPECT_GE(arrived[i].batch, arrived[i - 1].batch) << "batches keep the order";
        }
        batches.insert(arrived[i].batch);
        if (name == "app.start.system") {
            EXPECT_EQ(e["event_data"]["advertiser_id"], identity["advertisingId"]);
        } else if (name == "resource.refresh.system") {
            const Coins& c = expectedCoins[coinEvent++];
            EXPECT_EQ(e["event_data"].dump(), nlohmann::ordered_json({{"user_id", player},
                                                                      {"session_id", session},
                                                                      {"currency_type", "coin"},
                                                                      {"currency_value", c.value},
                                                                      {"sink", c.sink},
                                                                      {"source", c.source}})
                                                  .dump());
        } else {
            EXPECT_EQ(Keys(e["event_data"]), (std::vector<std::string>{"user_id", "session_id"})) << name;
        }
    }
    EXPECT_LT(batches.size(), arrived.size()) << "sent in batches, not one by one";

    // The coin count of the last event is the one the backend keeps in the player's profile.
    auto profile = store.LoadProfile(player);
    ASSERT_TRUE(profile);
    double savedCoins = -1;
    auto saved = nlohmann::json::parse(*profile);
    for (auto& entry : saved["iv"]["it"])
        if (entry["currency"] == 1) savedCoins = entry["value"].get<double>();
    EXPECT_EQ(savedCoins, expectedCoins.back().value);
}

} // namespace
} // namespace sp::test
