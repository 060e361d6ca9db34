#pragma once

#include "persistence/FeatureSave.h"

namespace sp {

// The lucky wheel; it uses the refresh time for its free spins.
class LuckySpinFeatureSave : public FeatureSave {
public:
    FeatureEnum type() const override { return FeatureEnum::LuckySpin; }

    template <class S, class V> static void Fields(S& s, V& v) { FeatureSave::Fields(s, v); }
    bool operator==(const LuckySpinFeatureSave&) const = default;
};

} // namespace sp
