#pragma once

#include "analytics/EventObject.h"

#include <cstdint>

namespace sp {

// "screen_time": the player's accumulated minutes in the game.
struct TrackScreenTime : EventObject {
    int32_t minutes = 0;

    std::string ToJson() const override { return Write(*this); }

    template <class S, class V> static void Fields(S& s, V& v) {
        EventObject::Fields(s, v);
        v("minutes", s.minutes);
    }
};

} // namespace sp
