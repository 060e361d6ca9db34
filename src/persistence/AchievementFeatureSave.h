#pragma once

#include "persistence/AchievementProgress.h"
#include "persistence/FeatureSave.h"

#include <optional>
#include <vector>

namespace sp {

// The achievements: one progress entry per configured achievement.
class AchievementFeatureSave : public FeatureSave {
public:
    FeatureEnum type() const override { return FeatureEnum::Achievements; }

    std::optional<std::vector<AchievementProgress>> progress; // absent until discovered

    template <class S, class V> static void Fields(S& s, V& v) {
        FeatureSave::Fields(s, v);
        v("progress", s.progress);
    }
    bool operator==(const AchievementFeatureSave&) const = default;
};

} // namespace sp
