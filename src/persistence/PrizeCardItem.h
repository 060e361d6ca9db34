#pragma once

#include "cards/PrizeCardState.h"

namespace sp {

// One prize card: its number in the collection, its tier, its payout value in wallet units and
// where it is on its way to a payout.
struct PrizeCardItem {
    int index = 0;
    int tier = 0;
    int units = 0;
    PrizeCardState state = PrizeCardState::None;

    template <class S, class V> static void Fields(S& s, V& v) {
        v("index", s.index);
        v("tier", s.tier);
        v("units", s.units);
        v("state", s.state);
    }
    bool operator==(const PrizeCardItem&) const = default;
};

} // namespace sp
