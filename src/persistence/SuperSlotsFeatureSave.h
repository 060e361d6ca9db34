#pragma once

#include "persistence/FeatureSave.h"

namespace sp {

// The super slot machine: its jackpot.
class SuperSlotsFeatureSave : public FeatureSave {
public:
    FeatureEnum type() const override { return FeatureEnum::SuperSlots; }

    int jackpot = 0;

    template <class S, class V> static void Fields(S& s, V& v) {
        FeatureSave::Fields(s, v);
        v("jackpot", s.jackpot);
    }
    bool operator==(const SuperSlotsFeatureSave&) const = default;
};

} // namespace sp
