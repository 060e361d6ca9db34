#pragma once

#include "analytics/Api.h"
#include "core/AppSingleton.h"
#include "platform/attribution/AttributionEvent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sp {

// The game's analytics front: ids from install attribution and every tracked event.
class TrackingManager : public AppSingleton<TrackingManager> {
public:
    // ---- Identity (start-up) ----
    std::string userId;        // the attribution service's player id; empty until it answered
    std::string advertisingId; // may stay empty
    bool advertisingIdRetrieved = false;
    bool ironsourceInitialized = false;
    bool isInitialized() const { return !userId.empty(); }

    // The attribution service answered with the player id: the id goes to the event client and
    // the attribution events held back meanwhile are published.
    void AttributionAnswered(const std::string& id);

    // ---- In-house events ----
    std::shared_ptr<Api> analyticsApi; // created with the manager

    void SendAppStartSystem();
    void TrackUserScreenTimeInMinutes(int32_t minutes);
    void TrackAdRewardedClickEvent(const std::string& gamePlacement);
    void TrackAdRewardedShowEvent(const std::string& gamePlacement);
    void TrackAdRewardedFinishedEvent(const std::string& gamePlacement, int64_t durationMs);
    void TrackAdjoeShowEvent();
    void TrackAdjoeClickEvent();
    void TrackAdjoeFinishEvent(int64_t duration);
    void TrackUserCurrencyEvent(const std::string& currencyType, int32_t currencyValue, int32_t changeValue);
    void TrackWallet(int32_t changeValue);
    void TrackMilestoneClaim(int32_t itemId, const std::string& itemName);
    void TrackMissionClaim(int32_t itemId, const std::string& itemName);
    void TrackPayoutCardReceived(int32_t itemId, int32_t cost, const std::string& value);
    void TrackPayoutCardClaimed(int32_t itemId, int32_t cost, const std::string& value);
    void TrackFtueAction(const std::string& name);

    // ---- Attribution events ----
    std::vector<std::string> missedStringEvents;       // held while userId is empty
    std::vector<AttributionEvent> missedDetailsEvents; // held while userId is empty
    std::vector<AttributionEvent> missedUserEvents;    // held while userId is empty

    void TrackEvent(const std::string& pEvent);
    void TrackEvent(const std::string& name, const std::string& cat, const std::string& elem,
                    const std::string& action);
    // Coins and dollars gained (> 0) or spent (otherwise); published at once.
    void TrackCoins(double valueChange);
    void TrackDollars(double valueChange);
    // Publishes the held events: named, then detail, then predefined, each in order.
    void FlushMissedEvents();

    // sink and source of a change: the negative part and the positive (or zero) part.
    static int32_t Sink(int32_t change) { return change < 0 ? change : 0; }
    static int32_t Source(int32_t change) { return change >= 0 ? change : 0; }

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;

private:
    // The event side of creation: the ingestion client, its first resume, the frame tick.
    void StartEvents();
    void PublishPredefined(AttributionEvent event);
};

} // namespace sp
