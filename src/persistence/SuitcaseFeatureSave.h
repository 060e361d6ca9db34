#pragma once

#include "persistence/FeatureSave.h"

namespace sp {

// The suitcase gift: keys needed to open one and when the next one may be opened.
class SuitcaseFeatureSave : public FeatureSave {
public:
    FeatureEnum type() const override { return FeatureEnum::Suitcase; }

    int neededKeys = 0;
    int64_t nextSuitcaseTimer = 0; // Unix time in seconds

    template <class S, class V> static void Fields(S& s, V& v) {
        FeatureSave::Fields(s, v);
        v("neededKeys", s.neededKeys);
        v("nextSuitcaseTimer", s.nextSuitcaseTimer);
    }
    bool operator==(const SuitcaseFeatureSave&) const = default;
};

} // namespace sp
