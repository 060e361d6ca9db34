#pragma once

#include "analytics/RewardedAdEvent.h"

namespace sp {

// "ad_offerwall.show.system": the offerwall is being shown.
struct TrackAdjoeShowEvent : RewardedAdEvent {
    std::string ToJson() const override { return Write(*this); }
};

} // namespace sp
