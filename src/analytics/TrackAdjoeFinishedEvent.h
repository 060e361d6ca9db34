#pragma once

#include "analytics/RewardedAdEvent.h"

#include <cstdint>

namespace sp {

// "ad_offerwall.finished.user": back from the offerwall; duration in whole seconds.
struct TrackAdjoeFinishedEvent : RewardedAdEvent {
    int64_t duration = 0;

    std::string ToJson() const override { return Write(*this); }

    template <class S, class V> static void Fields(S& s, V& v) {
        RewardedAdEvent::Fields(s, v);
        v("duration", s.duration);
    }
};

} // namespace sp
