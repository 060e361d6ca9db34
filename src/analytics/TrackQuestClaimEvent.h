#pragma once

#include "analytics/EventObject.h"

#include <cstdint>

namespace sp {

// "object.unlocked.user": an achievement ("milestone") or a mission ("mission") was claimed.
struct TrackQuestClaimEvent : EventObject {
    int32_t item_id = 0;
    std::string item_type;
    std::string item_name;

    std::string ToJson() const override { return Write(*this); }

    template <class S, class V> static void Fields(S& s, V& v) {
        EventObject::Fields(s, v);
        v("item_id", s.item_id);
        v("item_type", s.item_type);
        v("item_name", s.item_name);
    }
};

} // namespace sp
