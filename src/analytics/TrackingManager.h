#pragma once

#include "core/AppSingleton.h"
#include "core/Invariant.h"

#include <string>
#include <vector>

namespace sp {

// The game's analytics front: ids from install attribution and every tracked event.
//
// At start it waits for the network, asks the install-attribution service for the player id
// (also the player's identity towards the backend) and then for the device's advertising id.
// Attribution events raised before the player id is known are held and sent right after it.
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

    // A named attribution event, and one with three dimension texts.
    void TrackEvent(const std::string& pEvent);
    void TrackEvent(const std::string& name, const std::string& cat, const std::string& elem,
                    const std::string& action);
    const std::vector<std::string>& missedStringEvents() const { return missedStringEvents_; }
    const std::vector<DetailEvent>& missedDetailsEvents() const { return missedDetailsEvents_; }

    // Coins and dollars granted (change > 0) or spent: a resource event "currency" / "coins" (or
    // "dollars") with the change. For now only logged, as the event it stands for.
    void TrackCoins(double valueChange) { LogResource("coins", valueChange); }
    void TrackDollars(double valueChange) { LogResource("dollars", valueChange); }

protected:
    void OnCreated() override;

private:
    FrameTask StartUp();
    void OnAttribution(const std::string& id);
    void OnAttributionFailed(const std::string& message);
    void OnAdvertisingId(const std::string& id);
    void OnAdvertisingIdFailed(const std::string& message);
    void OnIronSourceInitialized();
    void FlushMissedEvents();

    static void LogResource(const char* what, double change) {
        Log::Info(std::string("[Tracking] resource ") + (change > 0 ? "gained" : "spent") + " currency " +
                  what + " " + Invariant::Format(change));
    }

    std::string userId_;
    std::string advertisingId_;
    bool advertisingIdRetrieved_ = false;
    bool ironsourceInitialized_ = false;
    std::vector<std::string> missedStringEvents_;
    std::vector<DetailEvent> missedDetailsEvents_;
};

} // namespace sp
