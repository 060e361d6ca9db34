// The event half of TrackingManager: the in-house events through the ingestion client and the
// events for the install-attribution service.
#include "analytics/GameCurrencyEvent.h"
#include "analytics/TrackAdRewardedClickEvent.h"
#include "analytics/TrackAdRewardedFinishedEvent.h"
#include "analytics/TrackAdRewardedShowEvent.h"
#include "analytics/TrackAdjoeClickEvent.h"
#include "analytics/TrackAdjoeFinishedEvent.h"
#include "analytics/TrackAdjoeShowEvent.h"
#include "analytics/TrackPayoutCardEvent.h"
#include "analytics/TrackQuestClaimEvent.h"
#include "analytics/TrackScreenTime.h"
#include "analytics/TrackUserEvent.h"
#include "analytics/TrackingManager.h"
#include "analytics/WalletEvent.h"
#include "core/GameSettings.h"
#include "online/OnlineManager.h"
#include "persistence/SaveManager.h"
#include "platform/DeviceInfo.h"
#include "platform/InstallAttribution.h"
#include "platform/Log.h"

namespace sp {

namespace {
constexpr const char* adjoeSdkName = "adjoe";
constexpr const char* mediationSdkName = "IronSourceSDK";
using Kind = PredefinedAttributionEvent::Kind;

} // namespace

void TrackingManager::StartEvents() {
    // The engine sends no resume at start; the client is initialised by the first one.
    analyticsApi = Api::CreateResumed(Api::Settings::FromGameSettings());
    SetUpdating(true);
}

void TrackingManager::OnUpdate() {
    analyticsApi->Tick();
}

void TrackingManager::OnPause(bool paused) {
    analyticsApi->OnPause(paused);
}

void TrackingManager::OnQuit() {
    analyticsApi->OnPause(true);
}

// ---- In-house events ----

void TrackingManager::SendAppStartSystem() {
    TrackUserEvent e;
    e.advertiser_id = advertisingId_;
    e.build_version = GameSettings::Current().app.version;
    e.device_model = DeviceInfo::Model();
    e.device_name = DeviceInfo::Name();
    e.language = DeviceInfo::LanguageName();
    if (SaveManager::exists()) e.location = SaveManager::instanceOrNull()->saveObject()->countryIso;
    analyticsApi->AddEvent("app.start.system", EventType::core_platform, std::move(e));
}

void TrackingManager::TrackUserScreenTimeInMinutes(int32_t minutes) {
    TrackScreenTime e;
    e.minutes = minutes;
    analyticsApi->AddEvent("screen_time", EventType::game_specific, std::move(e));
    TrackEvent("user_screentime_" + std::to_string(minutes));
}

void TrackingManager::TrackAdRewardedClickEvent(const std::string& gamePlacement) {
    sp::TrackAdRewardedClickEvent e;
    e.ad_placement = gamePlacement;
    analyticsApi->AddEvent("ad.click.user", EventType::monetization, std::move(e));
    PublishPredefined(
        PredefinedAttributionEvent::Make(Kind::RewardedAdClick, {mediationSdkName, "", gamePlacement}));
}

void TrackingManager::TrackAdRewardedShowEvent(const std::string& gamePlacement) {
    sp::TrackAdRewardedShowEvent e;
    e.ad_placement = gamePlacement;
    analyticsApi->AddEvent("ad.show.system", EventType::monetization, std::move(e));
    PublishPredefined(
        PredefinedAttributionEvent::Make(Kind::RewardedAdShow, {mediationSdkName, "", gamePlacement}));
}

void TrackingManager::TrackAdRewardedFinishedEvent(const std::string& gamePlacement, int64_t durationMs) {
    sp::TrackAdRewardedFinishedEvent e;
    e.ad_placement = gamePlacement;
    e.duration = durationMs;
    analyticsApi->AddEvent("ad.finished.user", EventType::monetization, std::move(e));
    PublishPredefined(
        PredefinedAttributionEvent::Make(Kind::RewardedAdClose, {mediationSdkName, "", gamePlacement}));
}

void TrackingManager::TrackAdjoeShowEvent() {
    sp::TrackAdjoeShowEvent e;
    e.ad_sdk_name = adjoeSdkName;
    analyticsApi->AddEvent("ad_offerwall.show.system", EventType::monetization, std::move(e));
    PublishPredefined(
        PredefinedAttributionEvent::Make(Kind::OfferwallShown, {"AdjoeSDK", "Adjoe", "AdjoeOpen"}));
    PublishPredefined(PredefinedAttributionEvent::Make(Kind::LevelStart, {"AdjoeOpenStart", "AdjoeOpen"}));
    TrackEvent("AdOfferwallShowEvent");
}

void TrackingManager::TrackAdjoeClickEvent() {
    sp::TrackAdjoeClickEvent e;
    e.ad_sdk_name = adjoeSdkName;
    analyticsApi->AddEvent("ad_offerwall.click.user", EventType::monetization, std::move(e));
}

void TrackingManager::TrackAdjoeFinishEvent(int64_t duration) {
    TrackAdjoeFinishedEvent e;
    e.ad_sdk_name = adjoeSdkName;
    e.duration = duration;
    analyticsApi->AddEvent("ad_offerwall.finished.user", EventType::monetization, std::move(e));
}

void TrackingManager::TrackUserCurrencyEvent(const std::string& currencyType, int32_t currencyValue,
                                             int32_t changeValue) {
    GameCurrencyEvent e;
    e.currency_type = currencyType;
    e.currency_value = currencyValue;
    e.sink = Sink(changeValue);
    e.source = Source(changeValue);
    analyticsApi->AddEvent("resource.refresh.system", EventType::monetization, std::move(e));
}

void TrackingManager::TrackWallet(int32_t changeValue) {
    WalletEvent e;
    OnlineManager* online = OnlineManager::instanceOrNull();
    e.wallet_amount = online ? online->WalletAmount() : -1;
    e.sink = Sink(changeValue);
    e.source = Source(changeValue);
    analyticsApi->AddEvent("wallet.refresh.system", EventType::monetization, std::move(e));
}

void TrackingManager::TrackMilestoneClaim(int32_t itemId, const std::string& itemName) {
    TrackQuestClaim(itemId, "milestone", itemName);
}

void TrackingManager::TrackMissionClaim(int32_t itemId, const std::string& itemName) {
    TrackQuestClaim(itemId, "mission", itemName);
}

void TrackingManager::TrackQuestClaim(int32_t itemId, const char* itemType, const std::string& itemName) {
    TrackQuestClaimEvent e;
    e.item_id = itemId;
    e.item_type = itemType;
    e.item_name = itemName;
    analyticsApi->AddEvent("object.unlocked.user", EventType::monetization, std::move(e));
}

void TrackingManager::TrackPayoutCardReceived(int32_t itemId, int32_t cost, const std::string& value) {
    TrackPayoutCard("payout_card.receive.user", itemId, cost, value);
}

void TrackingManager::TrackPayoutCardClaimed(int32_t itemId, int32_t cost, const std::string& value) {
    TrackPayoutCard("payout_card.claim.user", itemId, cost, value);
}

void TrackingManager::TrackPayoutCard(const char* eventName, int32_t itemId, int32_t cost,
                                      const std::string& value) {
    TrackPayoutCardEvent e;
    e.item_id = itemId;
    e.cost = cost;
    e.value = value;
    analyticsApi->AddEvent(eventName, EventType::monetization, std::move(e));
}

void TrackingManager::TrackFtueAction(const std::string& name) {
    analyticsApi->AddEvent(name, EventType::monetization, EventObject{});
}

// ---- Attribution events ----

void TrackingManager::TrackCoins(double valueChange) {
    TrackCurrencyResource("coins", valueChange);
}

void TrackingManager::TrackDollars(double valueChange) {
    TrackCurrencyResource("dollars", valueChange);
}

void TrackingManager::TrackCurrencyResource(const char* currency, double valueChange) {
    InstallAttribution::Current().PublishPredefinedEvent(
        PredefinedAttributionEvent::Make(valueChange > 0 ? Kind::ResourceGained : Kind::ResourceSpent,
                                         {"currency", currency, ""}, valueChange));
}

void TrackingManager::PublishPredefined(PredefinedAttributionEvent event) {
    if (userId_.empty())
        missedUserEvents_.push_back(std::move(event));
    else
        InstallAttribution::Current().PublishPredefinedEvent(event);
}

} // namespace sp
