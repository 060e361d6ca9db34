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
#include "platform/Log.h"
#include "platform/attribution/AttributionEventLog.h"

namespace sp {

namespace {
constexpr const char* adjoeSdkName = "adjoe";
constexpr const char* mediationSdkName = "IronSourceSDK";
using Kind = AttributionEvent::Kind;

// The online manager's wallet amount; -1 while unknown.
template <class M> int32_t WalletAmountOf(M* online) {
    if constexpr (requires { online->WalletAmount(); })
        return online ? static_cast<int32_t>(online->WalletAmount()) : -1;
    else
        return -1;
}
} // namespace

void TrackingManager::StartEvents() {
    analyticsApi = Api::Create(Api::Settings::FromGameSettings());
    // The engine sends no resume at start; the client is initialised by the first one.
    analyticsApi->OnPause(false);
    SetUpdating(true);
}

void TrackingManager::OnUpdate() {
    analyticsApi->Tick();
}

void TrackingManager::OnPause(bool paused) {
    analyticsApi->OnPause(paused);
}

// ---- In-house events ----

void TrackingManager::SendAppStartSystem() {
    TrackUserEvent e;
    e.advertiser_id = advertisingId;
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
        AttributionEvent::Predefined(Kind::RewardedAdClick, {mediationSdkName, "", gamePlacement}));
}

void TrackingManager::TrackAdRewardedShowEvent(const std::string& gamePlacement) {
    sp::TrackAdRewardedShowEvent e;
    e.ad_placement = gamePlacement;
    analyticsApi->AddEvent("ad.show.system", EventType::monetization, std::move(e));
    PublishPredefined(
        AttributionEvent::Predefined(Kind::RewardedAdShow, {mediationSdkName, "", gamePlacement}));
}

void TrackingManager::TrackAdRewardedFinishedEvent(const std::string& gamePlacement, int64_t durationMs) {
    sp::TrackAdRewardedFinishedEvent e;
    e.ad_placement = gamePlacement;
    e.duration = durationMs;
    analyticsApi->AddEvent("ad.finished.user", EventType::monetization, std::move(e));
    PublishPredefined(
        AttributionEvent::Predefined(Kind::RewardedAdClose, {mediationSdkName, "", gamePlacement}));
}

void TrackingManager::TrackAdjoeShowEvent() {
    sp::TrackAdjoeShowEvent e;
    e.ad_sdk_name = adjoeSdkName;
    analyticsApi->AddEvent("ad_offerwall.show.system", EventType::monetization, std::move(e));
    PublishPredefined(AttributionEvent::Predefined(Kind::OfferwallShown, {"AdjoeSDK", "Adjoe", "AdjoeOpen"}));
    PublishPredefined(AttributionEvent::Predefined(Kind::LevelStart, {"AdjoeOpenStart", "AdjoeOpen"}));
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
    e.wallet_amount = WalletAmountOf(OnlineManager::instanceOrNull());
    e.sink = Sink(changeValue);
    e.source = Source(changeValue);
    analyticsApi->AddEvent("wallet.refresh.system", EventType::monetization, std::move(e));
}

void TrackingManager::TrackMilestoneClaim(int32_t itemId, const std::string& itemName) {
    TrackQuestClaimEvent e;
    e.item_id = itemId;
    e.item_type = "milestone";
    e.item_name = itemName;
    analyticsApi->AddEvent("object.unlocked.user", EventType::monetization, std::move(e));
}

void TrackingManager::TrackMissionClaim(int32_t itemId, const std::string& itemName) {
    TrackQuestClaimEvent e;
    e.item_id = itemId;
    e.item_type = "mission";
    e.item_name = itemName;
    analyticsApi->AddEvent("object.unlocked.user", EventType::monetization, std::move(e));
}

void TrackingManager::TrackPayoutCardReceived(int32_t itemId, int32_t cost, const std::string& value) {
    TrackPayoutCardEvent e;
    e.item_id = itemId;
    e.cost = cost;
    e.value = value;
    analyticsApi->AddEvent("payout_card.receive.user", EventType::monetization, std::move(e));
}

void TrackingManager::TrackPayoutCardClaimed(int32_t itemId, int32_t cost, const std::string& value) {
    TrackPayoutCardEvent e;
    e.item_id = itemId;
    e.cost = cost;
    e.value = value;
    analyticsApi->AddEvent("payout_card.claim.user", EventType::monetization, std::move(e));
}

void TrackingManager::TrackFtueAction(const std::string& name) {
    analyticsApi->AddEvent(name, EventType::monetization, EventObject{});
}

// ---- Attribution events ----

void TrackingManager::TrackEvent(const std::string& pEvent) {
    if (userId.empty())
        missedStringEvents.push_back(pEvent);
    else
        AttributionEventLog::Publish(AttributionEvent::Named(pEvent));
}

void TrackingManager::TrackEvent(const std::string& name, const std::string& cat, const std::string& elem,
                                 const std::string& action) {
    AttributionEvent e = AttributionEvent::Detail(name, cat, elem, action);
    if (userId.empty())
        missedDetailsEvents.push_back(std::move(e));
    else
        AttributionEventLog::Publish(e);
}

void TrackingManager::TrackCoins(double valueChange) {
    AttributionEventLog::Publish(
        AttributionEvent::Predefined(valueChange > 0 ? Kind::ResourceGained : Kind::ResourceSpent,
                                     {"currency", "coins", ""}, valueChange));
}

void TrackingManager::TrackDollars(double valueChange) {
    AttributionEventLog::Publish(
        AttributionEvent::Predefined(valueChange > 0 ? Kind::ResourceGained : Kind::ResourceSpent,
                                     {"currency", "dollars", ""}, valueChange));
}

void TrackingManager::PublishPredefined(AttributionEvent event) {
    if (userId.empty())
        missedUserEvents.push_back(std::move(event));
    else
        AttributionEventLog::Publish(event);
}

void TrackingManager::FlushMissedEvents() {
    if (userId.empty()) {
        Log::Error("FlushMissedEvents erronous call. Only call this as an init succesful callback");
        return;
    }
    for (auto& name : missedStringEvents)
        AttributionEventLog::Publish(AttributionEvent::Named(name));
    missedStringEvents.clear();
    for (auto& e : missedDetailsEvents)
        AttributionEventLog::Publish(e);
    missedDetailsEvents.clear();
    for (auto& e : missedUserEvents)
        AttributionEventLog::Publish(e);
    missedUserEvents.clear();
}

} // namespace sp
