#pragma once

#include "analytics/EventObject.h"

#include <cstdint>

namespace sp {

// The developer test event of AnalyticsDemo.
struct TestEvent : EventObject {
    std::string map_id;
    int32_t xp_gained = 0;

    std::string ToJson() const override { return Write(*this); }

    template <class S, class V> static void Fields(S& s, V& v) {
        EventObject::Fields(s, v);
        v("map_id", s.map_id);
        v("xp_gained", s.xp_gained);
    }
};

} // namespace sp
