#pragma once

#include "analytics/RewardedAdEvent.h"

namespace sp {

// "ad.show.system": a rewarded video is being shown.
struct TrackAdRewardedShowEvent : RewardedAdEvent {
    std::string ToJson() const override { return Write(*this); }
};

} // namespace sp
