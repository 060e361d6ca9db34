#pragma once

#include "analytics/RewardedAdEvent.h"

#include <cstdint>

namespace sp {

// "ad.finished.user": a rewarded video paid its reward; duration in milliseconds.
struct TrackAdRewardedFinishedEvent : RewardedAdEvent {
    int64_t duration = 0;

    std::string ToJson() const override { return Write(*this); }

    template <class S, class V> static void Fields(S& s, V& v) {
        RewardedAdEvent::Fields(s, v);
        v("duration", s.duration);
    }
};

} // namespace sp
