#pragma once

#include "persistence/FeatureSave.h"
#include "persistence/MissionProgress.h"

#include <optional>
#include <vector>

namespace sp {

// The missions: one progress entry per mission slot ("tier") and the number of slots. The play
// count counts completed mission sets.
class MissionFeatureSave : public FeatureSave {
public:
    FeatureEnum type() const override { return FeatureEnum::Missions; }

    std::optional<std::vector<MissionProgress>> progress; // absent until the first set
    int nTiers = 1;

    template <class S, class V> static void Fields(S& s, V& v) {
        FeatureSave::Fields(s, v);
        v("progress", s.progress);
        v("nTiers", s.nTiers);
    }
    bool operator==(const MissionFeatureSave&) const = default;
};

} // namespace sp
