#pragma once

#include "persistence/FeatureSave.h"

namespace sp {

// The basic scratch cards: how many may still be scratched and how many are unlocked now, and
// where the player is in the unlock rhythm.
class BasicCardFeatureSave : public FeatureSave {
public:
    FeatureEnum type() const override { return FeatureEnum::Basic; }

    int available = 0;
    int unlocked = 0;
    int unlockIndex = 0;
    bool unlockIsFTUE = true;
    bool hasShownTutorial = false;

    template <class S, class V> static void Fields(S& s, V& v) {
        FeatureSave::Fields(s, v);
        v("available", s.available);
        v("unlocked", s.unlocked);
        v("unlockIndex", s.unlockIndex);
        v("unlockIsFTUE", s.unlockIsFTUE);
        v("hasShownTutorial", s.hasShownTutorial);
    }
    bool operator==(const BasicCardFeatureSave&) const = default;
};

} // namespace sp
