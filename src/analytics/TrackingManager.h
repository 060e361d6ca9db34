#pragma once

#include "core/AppSingleton.h"
#include "core/Invariant.h"

#include <string>

namespace sp {

// The game's analytics front: ids from install attribution and every tracked event.
class TrackingManager : public AppSingleton<TrackingManager> {
public:
    // Coins and dollars granted (change > 0) or spent: a resource event "currency" / "coins" (or
    // "dollars") with the change. For now only logged, as the event it stands for.
    void TrackCoins(double valueChange) { LogResource("coins", valueChange); }
    void TrackDollars(double valueChange) { LogResource("dollars", valueChange); }

private:
    static void LogResource(const char* what, double change) {
        Log::Info(std::string("[Tracking] resource ") + (change > 0 ? "gained" : "spent") + " currency " +
                  what + " " + Invariant::Format(change));
    }
};

} // namespace sp
