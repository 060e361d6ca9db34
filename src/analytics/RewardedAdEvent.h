#pragma once

#include "analytics/EventObject.h"

namespace sp {

// The members every ad event carries.
struct RewardedAdEvent : EventObject {
    std::string ad_sdk_name;
    std::string ad_network;
    std::string ad_placement;

    std::string ToJson() const override { return Write(*this); }

    template <class S, class V> static void Fields(S& s, V& v) {
        EventObject::Fields(s, v);
        v("ad_sdk_name", s.ad_sdk_name);
        v("ad_network", s.ad_network);
        v("ad_placement", s.ad_placement);
    }
};

} // namespace sp
