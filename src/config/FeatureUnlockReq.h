#pragma once

#include "core/FeatureEnum.h"

namespace sp {

// `feature` opens once `neededFeature` has been played `neededCount` times.
struct FeatureUnlockReq {
    FeatureEnum feature = FeatureEnum::Invalid;
    FeatureEnum neededFeature = FeatureEnum::Invalid;
    int neededCount = 0;
};

} // namespace sp
