#pragma once

#include "analytics/EventObject.h"

#include <cstdint>

namespace sp {

// "resource.refresh.system": a currency balance changed. sink holds a negative change, source a
// positive one (or zero); the other is 0.
struct GameCurrencyEvent : EventObject {
    std::string currency_type;
    int32_t currency_value = 0;
    int32_t sink = 0;
    int32_t source = 0;

    std::string ToJson() const override { return Write(*this); }

    template <class S, class V> static void Fields(S& s, V& v) {
        EventObject::Fields(s, v);
        v("currency_type", s.currency_type);
        v("currency_value", s.currency_value);
        v("sink", s.sink);
        v("source", s.source);
    }
};

} // namespace sp
