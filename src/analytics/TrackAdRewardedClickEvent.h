#pragma once

#include "analytics/RewardedAdEvent.h"

namespace sp {

// "ad.click.user": a rewarded video was asked for.
struct TrackAdRewardedClickEvent : RewardedAdEvent {
    std::string ToJson() const override { return Write(*this); }
};

} // namespace sp
