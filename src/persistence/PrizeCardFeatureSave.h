#pragma once

#include "persistence/FeatureSave.h"
#include "persistence/PrizeCardItem.h"

#include <vector>

namespace sp {

// The prize cards: every card won, the card waiting for a free slot (−1 when none), the number of
// payout slots and whether the player is still on the first round.
class PrizeCardFeatureSave : public FeatureSave {
public:
    FeatureEnum type() const override { return FeatureEnum::Invalid; }

    std::vector<PrizeCardItem> items;
    int badPrize = -1;
    int nSlots = 1;
    bool first = true;

    template <class S, class V> static void Fields(S& s, V& v) {
        FeatureSave::Fields(s, v);
        v("items", s.items);
        v("badPrize", s.badPrize);
        v("nSlots", s.nSlots);
        v("first", s.first);
    }
    bool operator==(const PrizeCardFeatureSave&) const = default;
};

} // namespace sp
