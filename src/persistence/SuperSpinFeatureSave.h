#pragma once

#include "persistence/FeatureSave.h"

namespace sp {

// The super wheel.
class SuperSpinFeatureSave : public FeatureSave {
public:
    FeatureEnum type() const override { return FeatureEnum::SuperSpin; }

    template <class S, class V> static void Fields(S& s, V& v) { FeatureSave::Fields(s, v); }
    bool operator==(const SuperSpinFeatureSave&) const = default;
};

} // namespace sp
