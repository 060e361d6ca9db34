#pragma once

#include "persistence/FeatureSave.h"

#include <optional>
#include <vector>

namespace sp {

// The daily-reward week: the last day (0 to 6) reached, −1 before the first, and which days were
// claimed. The refresh time holds the start of the current day.
class DailyRewardFeatureSave : public FeatureSave {
public:
    FeatureEnum type() const override { return FeatureEnum::DailyReward; }

    int lastDay = -1;
    std::optional<std::vector<bool>> claimed; // seven entries once a week has started

    template <class S, class V> static void Fields(S& s, V& v) {
        FeatureSave::Fields(s, v);
        v("lastDay", s.lastDay);
        v("claimed", s.claimed);
    }
    bool operator==(const DailyRewardFeatureSave&) const = default;
};

} // namespace sp
