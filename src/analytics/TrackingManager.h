#pragma once

#include "analytics/Api.h"
#include "core/AppSingleton.h"
#include "platform/PredefinedAttributionEvent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sp {

// The game's analytics front: ids from install attribution and every tracked event.
//
// At start it waits for the network, asks the install-attribution service for the player id
// (also the player's identity towards the backend) and then for the device's advertising id.
// Attribution events raised before the player id is known are held and sent right after it.
//
// It owns the in-house event client (analyticsApi), forwards the frame tick and every pause and
// resume to it, and builds the game's own analytics events.
class TrackingManager : public AppSingleton<TrackingManager> {
public:
    struct DetailEvent {
        std::string name, category, element, action;
    };

    // The attribution's player id; empty until it answered.
    const std::string& userId() const { return userId_; }
    bool isInitialized() const { return !userId_.empty(); }
    // The device's advertising id; may stay empty.
    const std::string& advertisingId() const { return advertisingId_; }
    // The advertising-id request has ended, successfully or not.
    bool advertisingIdRetrieved() const { return advertisingIdRetrieved_; }
    // The attribution service's link to the ad mediation service is ready.
    bool ironsourceInitialized() const { return ironsourceInitialized_; }

    // ---- In-house events (through the event client) ----
    std::shared_ptr<Api> analyticsApi; // made with the manager

    void SendAppStartSystem();
    void TrackUserScreenTimeInMinutes(int32_t minutes);
    void TrackAdRewardedClickEvent(const std::string& gamePlacement);
    void TrackAdRewardedShowEvent(const std::string& gamePlacement);
    void TrackAdRewardedFinishedEvent(const std::string& gamePlacement, int64_t durationMs);
    void TrackAdjoeShowEvent();
    void TrackAdjoeClickEvent();
    void TrackAdjoeFinishEvent(int64_t duration); // whole seconds spent in the offerwall
    void TrackUserCurrencyEvent(const std::string& currencyType, int32_t currencyValue, int32_t changeValue);
    void TrackWallet(int32_t changeValue);
    void TrackMilestoneClaim(int32_t itemId, const std::string& itemName);
    void TrackMissionClaim(int32_t itemId, const std::string& itemName);
    void TrackPayoutCardReceived(int32_t itemId, int32_t cost, const std::string& value);
    void TrackPayoutCardClaimed(int32_t itemId, int32_t cost, const std::string& value);
    // A first-time action: the name is the event's own, the record has only the two ids.
    void TrackFtueAction(const std::string& name);

    // sink and source of a change: its negative part and its positive (or zero) part.
    static int32_t Sink(int32_t change) { return change < 0 ? change : 0; }
    static int32_t Source(int32_t change) { return change >= 0 ? change : 0; }

    // ---- Attribution events ----
    // A named attribution event, and one with three dimension texts.
    void TrackEvent(const std::string& pEvent);
    void TrackEvent(const std::string& name, const std::string& cat, const std::string& elem,
                    const std::string& action);
    const std::vector<std::string>& missedStringEvents() const { return missedStringEvents_; }
    const std::vector<DetailEvent>& missedDetailsEvents() const { return missedDetailsEvents_; }
    const std::vector<PredefinedAttributionEvent>& missedUserEvents() const { return missedUserEvents_; }

    // Coins and dollars granted (change > 0) or spent: the attribution's resource event with the
    // texts "currency" and "coins" (or "dollars"), sent at once.
    void TrackCoins(double valueChange);
    void TrackDollars(double valueChange);

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    // Events not yet sent are parked as on a pause, so that the next run sends them.
    void OnQuit() override;

private:
    FrameTask StartUp();
    void OnAttribution(const std::string& id);
    void OnAttributionFailed(const std::string& message);
    void OnAdvertisingId(const std::string& id);
    void OnAdvertisingIdFailed(const std::string& message);
    void OnIronSourceInitialized();
    void FlushMissedEvents();
    // The event side of creation: the event client, its first resume, the frame tick.
    void StartEvents();
    void PublishPredefined(PredefinedAttributionEvent event);
    // "object.unlocked.user" for a claimed milestone or mission (itemType says which).
    void TrackQuestClaim(int32_t itemId, const char* itemType, const std::string& itemName);
    // A payout card event under the given name.
    void TrackPayoutCard(const char* eventName, int32_t itemId, int32_t cost, const std::string& value);
    // The attribution's resource event for one currency ("coins", "dollars").
    void TrackCurrencyResource(const char* currency, double valueChange);

    std::string userId_;
    std::string advertisingId_;
    bool advertisingIdRetrieved_ = false;
    bool ironsourceInitialized_ = false;
    std::vector<std::string> missedStringEvents_;
    std::vector<DetailEvent> missedDetailsEvents_;
    std::vector<PredefinedAttributionEvent> missedUserEvents_;
};

} // namespace sp
