#pragma once

#include "economy/Currency.h"

#include <optional>
#include <vector>

namespace sp {

// The outcome of one mystery card play: its reward and the half reward shown beside it.
struct FeaturePlayedDoubleResult {
    std::optional<std::vector<CurrencyValue>> rewardList;
    std::optional<std::vector<CurrencyValue>> partialRewardList;
    int rewardIndex = 0;
    bool isFTUE = false;
};

} // namespace sp
