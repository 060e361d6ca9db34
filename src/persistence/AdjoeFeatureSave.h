#pragma once

#include "persistence/FeatureSave.h"

namespace sp {

// The offerwall: only the common members.
class AdjoeFeatureSave : public FeatureSave {
public:
    FeatureEnum type() const override { return FeatureEnum::Payouts; }

    template <class S, class V> static void Fields(S& s, V& v) { FeatureSave::Fields(s, v); }
    bool operator==(const AdjoeFeatureSave&) const = default;
};

} // namespace sp
