#pragma once

#include "economy/Currency.h"

#include <vector>

namespace sp {

// The outcome of one play of a feature.
struct FeaturePlayedResult {
    std::vector<CurrencyValue> rewardList; // what the play pays; receivers only read it
    int rewardIndex = -1;                  // row of the feature's weighted table, or -1
    bool isFTUE = false;                   // taken from the scripted first-time list
};

} // namespace sp
