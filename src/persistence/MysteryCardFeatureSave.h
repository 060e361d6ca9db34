#pragma once

#include "persistence/FeatureSave.h"

namespace sp {

// Mystery cards keep no record in the save object; this exists for the feature map.
class MysteryCardFeatureSave : public FeatureSave {
public:
    FeatureEnum type() const override { return FeatureEnum::Mystery; }

    template <class S, class V> static void Fields(S& s, V& v) { FeatureSave::Fields(s, v); }
    bool operator==(const MysteryCardFeatureSave&) const = default;
};

} // namespace sp
