#pragma once

#include "analytics/RewardedAdEvent.h"

namespace sp {

// "ad_offerwall.click.user": the player tapped to open the offerwall.
struct TrackAdjoeClickEvent : RewardedAdEvent {
    std::string ToJson() const override { return Write(*this); }
};

} // namespace sp
