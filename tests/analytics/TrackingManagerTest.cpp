#include "analytics/TrackingManager.h"
#include "analytics/AnalyticsWorld.h"
#include "economy/InventoryManager.h"
#include "persistence/SaveManager.h"
#include "platform/DeviceInfo.h"

#include <fstream>
#include <functional>

namespace sp::test {
namespace {

using Kind = PredefinedAttributionEvent::Kind;
using Record = AttributionRecord;

class TrackingTest : public ::testing::Test {
protected:
    AnalyticsWorld world;
    TrackingManager* tracking = world.SpawnTracking();

    // The last queued event, parsed.
    nlohmann::ordered_json Last() const {
        auto& cache = tracking->analyticsApi->eventCache();
        EXPECT_FALSE(cache.empty());
        return cache.empty() ? nlohmann::ordered_json() : AnalyticsWorld::Parse(cache.back());
    }
    std::string LastText() const {
        auto& cache = tracking->analyticsApi->eventCache();
        return cache.empty() ? std::string() : cache.back();
    }
    const std::vector<Record>& Published() const { return world.attribution->published; }
};

struct CatalogueCase {
    const char* name;
    std::function<void(TrackingManager&)> track;
    std::string eventName;
    std::string eventType;
    std::string dataAfterIds; // event_data's members after user_id and session_id, as text
    std::vector<Record> attribution;
};

void PrintTo(const CatalogueCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackingCatalogue : public TrackingTest, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(TrackingCatalogue, SendsTheRecordWithItsMembersInOrder) {
    world.Identify("player-1");
    size_t publishedBefore = Published().size();
    GetParam().track(*tracking);
    nlohmann::ordered_json e = Last();
    EXPECT_EQ(e["event_name"], GetParam().eventName);
    EXPECT_EQ(e["event_type"], GetParam().eventType);
    std::string expectedData = R"({"user_id":"player-1","session_id":")" +
                               tracking->analyticsApi->sessionId() + "\"" + GetParam().dataAfterIds + "}";
    std::string text = LastText();
    std::string marker = ",\"event_data\":";
    ASSERT_NE(text.find(marker), std::string::npos);
    EXPECT_EQ(text.substr(text.find(marker) + marker.size()), expectedData + "}");
    std::vector<Record> published(Published().begin() + static_cast<ptrdiff_t>(publishedBefore),
                                  Published().end());
    EXPECT_EQ(published, GetParam().attribution);
}

Record Predefined(Kind kind, std::vector<std::string> texts, std::optional<double> value = std::nullopt) {
    return Record::Of(PredefinedAttributionEvent::Make(kind, std::move(texts), value));
}

Record Ad(Kind kind, const std::string& placement) {
    return Predefined(kind, {"IronSourceSDK", "", placement});
}

INSTANTIATE_TEST_SUITE_P(
    Operations, TrackingCatalogue,
    ::testing::Values(
        CatalogueCase{"ScreenTime",
                      [](TrackingManager& t) { t.TrackUserScreenTimeInMinutes(30); },
                      "screen_time",
                      "game_specific",
                      R"(,"minutes":30)",
                      {Record::Named("user_screentime_30")}},
        CatalogueCase{"AdClick",
                      [](TrackingManager& t) { t.TrackAdRewardedClickEvent("extra_cards"); },
                      "ad.click.user",
                      "monetization",
                      R"(,"ad_sdk_name":"","ad_network":"","ad_placement":"extra_cards")",
                      {Ad(Kind::RewardedAdClick, "extra_cards")}},
        CatalogueCase{"AdShow",
                      [](TrackingManager& t) { t.TrackAdRewardedShowEvent("lucky_spin"); },
                      "ad.show.system",
                      "monetization",
                      R"(,"ad_sdk_name":"","ad_network":"","ad_placement":"lucky_spin")",
                      {Ad(Kind::RewardedAdShow, "lucky_spin")}},
        CatalogueCase{"AdFinished",
                      [](TrackingManager& t) { t.TrackAdRewardedFinishedEvent("double_reward", 31250); },
                      "ad.finished.user",
                      "monetization",
                      R"(,"ad_sdk_name":"","ad_network":"","ad_placement":"double_reward","duration":31250)",
                      {Ad(Kind::RewardedAdClose, "double_reward")}},
        CatalogueCase{"OfferwallShow",
                      [](TrackingManager& t) { t.TrackAdjoeShowEvent(); },
                      "ad_offerwall.show.system",
                      "monetization",
                      R"(,"ad_sdk_name":"adjoe","ad_network":"","ad_placement":"")",
                      {Predefined(Kind::OfferwallShown, {"AdjoeSDK", "Adjoe", "AdjoeOpen"}),
                       Predefined(Kind::LevelStart, {"AdjoeOpenStart", "AdjoeOpen"}),
                       Record::Named("AdOfferwallShowEvent")}},
        CatalogueCase{"OfferwallClick",
                      [](TrackingManager& t) { t.TrackAdjoeClickEvent(); },
                      "ad_offerwall.click.user",
                      "monetization",
                      R"(,"ad_sdk_name":"adjoe","ad_network":"","ad_placement":"")",
                      {}},
        CatalogueCase{"OfferwallFinished",
                      [](TrackingManager& t) { t.TrackAdjoeFinishEvent(95); },
                      "ad_offerwall.finished.user",
                      "monetization",
                      R"(,"ad_sdk_name":"adjoe","ad_network":"","ad_placement":"","duration":95)",
                      {}},
        CatalogueCase{"CoinsSpent",
                      [](TrackingManager& t) { t.TrackUserCurrencyEvent("coin", 60, -40); },
                      "resource.refresh.system",
                      "monetization",
                      R"(,"currency_type":"coin","currency_value":60,"sink":-40,"source":0)",
                      {}},
        CatalogueCase{"CoinsUnchanged",
                      [](TrackingManager& t) { t.TrackUserCurrencyEvent("coin", 100, 0); },
                      "resource.refresh.system",
                      "monetization",
                      R"(,"currency_type":"coin","currency_value":100,"sink":0,"source":0)",
                      {}},
        CatalogueCase{"CoinsGained",
                      [](TrackingManager& t) { t.TrackUserCurrencyEvent("coin", 125, 25); },
                      "resource.refresh.system",
                      "monetization",
                      R"(,"currency_type":"coin","currency_value":125,"sink":0,"source":25)",
                      {}},
        CatalogueCase{"WalletWhileUnknown",
                      [](TrackingManager& t) { t.TrackWallet(-150); },
                      "wallet.refresh.system",
                      "monetization",
                      R"(,"wallet_amount":-1,"sink":-150,"source":0)",
                      {}},
        CatalogueCase{"Milestone",
                      [](TrackingManager& t) { t.TrackMilestoneClaim(3, "Collector"); },
                      "object.unlocked.user",
                      "monetization",
                      R"(,"item_id":3,"item_type":"milestone","item_name":"Collector")",
                      {}},
        CatalogueCase{"Mission",
                      [](TrackingManager& t) { t.TrackMissionClaim(12, "Scratch \"5\" cards"); },
                      "object.unlocked.user",
                      "monetization",
                      R"(,"item_id":12,"item_type":"mission","item_name":"Scratch \"5\" cards")",
                      {}},
        CatalogueCase{"PayoutCardReceived",
                      [](TrackingManager& t) { t.TrackPayoutCardReceived(4, 500, "$5.00"); },
                      "payout_card.receive.user",
                      "monetization",
                      R"(,"item_id":4,"cost":500,"value":"$5.00")",
                      {}},
        CatalogueCase{"PayoutCardClaimed",
                      [](TrackingManager& t) { t.TrackPayoutCardClaimed(4, 500, "$5.00"); },
                      "payout_card.claim.user",
                      "monetization",
                      R"(,"item_id":4,"cost":500,"value":"$5.00")",
                      {}},
        CatalogueCase{"FirstTimeAction",
                      [](TrackingManager& t) { t.TrackFtueAction("spin_wheel_unlocked.user"); },
                      "spin_wheel_unlocked.user",
                      "monetization",
                      "",
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackingTest, AppStartCarriesDeviceAdvertisingIdAndCountry) {
    auto* save = world.Spawn<SaveManager>("SaveManager");
    save->serverTimeValid = [] { return false; };
    world.Frame();
    SaveObject profile;
    profile.countryIso = "DE";
    save->LoadSaveFromServer(profile);
    world.Identify("player-1");
    tracking->SendAppStartSystem();
    auto e = Last();
    EXPECT_EQ(e["event_name"], "app.start.system");
    EXPECT_EQ(e["event_type"], "core_platform");
    EXPECT_EQ(AnalyticsWorld::Keys(e["event_data"]),
              (std::vector<std::string>{"user_id", "session_id", "advertiser_id", "device_model",
                                        "device_name", "language", "build_version", "location"}));
    auto& d = e["event_data"];
    EXPECT_EQ(d["advertiser_id"], "gaid-0001");
    EXPECT_EQ(d["device_model"], DeviceInfo::Model());
    EXPECT_EQ(d["device_name"], DeviceInfo::Name());
    EXPECT_EQ(d["language"], DeviceInfo::LanguageName());
    EXPECT_EQ(d["build_version"], "2.3.4");
    EXPECT_EQ(d["location"], "DE");
}

TEST(DeviceInfoTest, LanguageNamesInEnglish) {
    EXPECT_EQ(DeviceInfo::LanguageNameOfCode("en"), "English");
    EXPECT_EQ(DeviceInfo::LanguageNameOfCode("DE"), "German");
    EXPECT_EQ(DeviceInfo::LanguageNameOfCode("pt"), "Portuguese");
    EXPECT_EQ(DeviceInfo::LanguageNameOfCode("xx"), "Unknown");
    EXPECT_FALSE(DeviceInfo::Model().empty());
    EXPECT_FALSE(DeviceInfo::Name().empty());
}

TEST_F(TrackingTest, InHouseEventsBeforeThePlayerIdHaveAnEmptyUserId) {
    tracking->TrackFtueAction("1st_card_scratched.user");
    EXPECT_EQ(Last()["event_data"]["user_id"], "");
    world.Identify("player-1");
    tracking->TrackFtueAction("2nd_card_scratched.user");
    EXPECT_EQ(Last()["event_data"]["user_id"], "player-1");
}

TEST_F(TrackingTest, AttributionEventsAreHeldUntilThePlayerIdThenPublishedInOrder) {
    tracking->TrackEvent("card_scratched");
    tracking->TrackAdRewardedClickEvent("lucky_spin");
    tracking->TrackEvent("payout_attempt", "500", "", "");
    tracking->TrackEvent("spin_regular");
    tracking->TrackCoins(-40); // resource events are not held
    EXPECT_EQ(Published(),
              (std::vector<Record>{Predefined(Kind::ResourceSpent, {"currency", "coins", ""}, -40.0)}));
    EXPECT_EQ(tracking->missedStringEvents(), (std::vector<std::string>{"card_scratched", "spin_regular"}));

    world.Identify("player-1");
    tracking->TrackEvent("mystery");
    EXPECT_EQ(Published(),
              (std::vector<Record>{Predefined(Kind::ResourceSpent, {"currency", "coins", ""}, -40.0),
                                   Record::Named("card_scratched"), Record::Named("spin_regular"),
                                   Record::Detail("payout_attempt", "500", "", ""),
                                   Ad(Kind::RewardedAdClick, "lucky_spin"), Record::Named("mystery")}));
    EXPECT_TRUE(tracking->missedStringEvents().empty());
    EXPECT_TRUE(tracking->missedDetailsEvents().empty());
    EXPECT_TRUE(tracking->missedUserEvents().empty());
    EXPECT_TRUE(world.log.Has(LogLevel::Info, "JustTrack initialized with id: player-1"));
    EXPECT_EQ(tracking->analyticsApi->userId(), std::optional<std::string>("player-1"));
}

struct ResourceCase {
    bool dollars;
    double change;
    Kind kind;
};

void PrintTo(const ResourceCase& c, std::ostream* os) {
    *os << (c.dollars ? "dollars " : "coins ") << c.change;
}

class TrackingResources : public TrackingTest, public ::testing::WithParamInterface<ResourceCase> {};

TEST_P(TrackingResources, GainedOnlyAboveZero) {
    if (GetParam().dollars)
        tracking->TrackDollars(GetParam().change);
    else
        tracking->TrackCoins(GetParam().change);
    EXPECT_EQ(Published(), (std::vector<Record>{Predefined(
                               GetParam().kind, {"currency", GetParam().dollars ? "dollars" : "coins", ""},
                               GetParam().change)}));
}

INSTANTIATE_TEST_SUITE_P(Changes, TrackingResources,
                         ::testing::Values(ResourceCase{false, -40, Kind::ResourceSpent},
                                           ResourceCase{false, 0, Kind::ResourceSpent},
                                           ResourceCase{false, 500, Kind::ResourceGained},
                                           ResourceCase{true, 0.25, Kind::ResourceGained},
                                           ResourceCase{true, -1.5, Kind::ResourceSpent}));

TEST_F(TrackingTest, TheInventoryReportsCoinAndDollarChanges) {
    auto* save = world.Spawn<SaveManager>("SaveManager");
    save->serverTimeValid = [] { return false; };
    auto* inventory = world.Spawn<InventoryManager>("InventoryManager");
    world.Frame();
    save->LoadSaveFromServer(SaveObject());
    ASSERT_TRUE(world.RunUntil([&] { return inventory->isLoaded(); }, 1.0));
    inventory->AddAmount(Currency::Coin, 100);
    inventory->AddAmount(Currency::Coin, -40);
    inventory->AddAmount(Currency::Dollar, 0.25);
    inventory->AddAmount(Currency::SuitcaseKey, 2);
    inventory->AddAmount(Currency::Dollar, 0.25);
    auto coins = [](Kind k, double v) { return Predefined(k, {"currency", "coins", ""}, v); };
    auto dollars = [](Kind k, double v) { return Predefined(k, {"currency", "dollars", ""}, v); };
    EXPECT_EQ(Published(), (std::vector<Record>{
                               coins(Kind::ResourceGained, 100), coins(Kind::ResourceSpent, -40),
                               dollars(Kind::ResourceGained, 0.25), dollars(Kind::ResourceGained, 0.25)}));
    EXPECT_EQ(inventory->GetCount(Currency::Coin), 60);
}

TEST_F(TrackingTest, ForwardsTheFrameTickAndPauses) {
    tracking->TrackFtueAction("1st_card_scratched.user");
    world.RunFor(5.5);
    ASSERT_EQ(world.transport->sent.size(), 1u) << "the manager's frame tick flushes";
    world.transport->Answer(200);
    tracking->TrackFtueAction("2nd_card_scratched.user");
    world.engine.SetPaused(true);
    EXPECT_TRUE(tracking->analyticsApi->eventCache().empty());
    EXPECT_TRUE(std::filesystem::exists(Api::BackupPath()));
    world.engine.SetPaused(false);
    EXPECT_EQ(tracking->analyticsApi->eventCache().size(), 1u);
}

TEST_F(TrackingTest, QuittingParksWhatWasNotSentForTheNextRun) {
    tracking->TrackFtueAction("1st_card_scratched.user");
    std::vector<std::string> queued = tracking->analyticsApi->eventCache();
    world.engine.Quit();
    world.Frame();
    ASSERT_TRUE(world.engine.hasQuit());
    auto next = world.StartedApi();
    EXPECT_EQ(next->eventCache(), queued);
}

} // namespace
} // namespace sp::test
