#pragma once

#include "analytics/EventObject.h"

#include <cstdint>

namespace sp {

// "payout_card.receive.user" and "payout_card.claim.user": cost in units, value as money text.
struct TrackPayoutCardEvent : EventObject {
    int32_t item_id = 0;
    int32_t cost = 0;
    std::string value;

    std::string ToJson() const override { return Write(*this); }

    template <class S, class V> static void Fields(S& s, V& v) {
        EventObject::Fields(s, v);
        v("item_id", s.item_id);
        v("cost", s.cost);
        v("value", s.value);
    }
};

} // namespace sp
