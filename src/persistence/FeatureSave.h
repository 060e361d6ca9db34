#pragma once

#include "core/FeatureEnum.h"

#include <cstdint>
#include <vector>

namespace sp {

// What every feature keeps in the save: the play count, how often each reward row was granted,
// a refresh time and the last daily reset (both as ticks on the server-corrected clock), and the
// discovered and unlocked flags. Each feature's record adds its own members after these.
class FeatureSave {
public:
    FeatureSave() = default;
    virtual ~FeatureSave() = default;
    FeatureSave(const FeatureSave&) = default;
    FeatureSave& operator=(const FeatureSave&) = default;
    FeatureSave(FeatureSave&&) noexcept = default;
    FeatureSave& operator=(FeatureSave&&) noexcept = default;
    bool operator==(const FeatureSave&) const = default; // the common members

    // The feature this record belongs to (not saved).
    virtual FeatureEnum type() const = 0;

    int p = 0;           // times played
    std::vector<int> rc; // grants per row of the feature's weighted reward table
    int64_t rf = 0;      // refresh time, ticks; its meaning is per feature
    int64_t gr = 0;      // last daily reset, ticks
    bool d = false;      // discovered: shown to the player as new
    bool hf = false;     // have feature: unlocked

    template <class S, class V> static void Fields(S& s, V& v) {
        v("p", s.p);
        v("rc", s.rc);
        v("rf", s.rf);
        v("gr", s.gr);
        v("d", s.d);
        v("hf", s.hf);
    }
};

} // namespace sp
