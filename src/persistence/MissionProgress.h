#pragma once

namespace sp {

// Progress of one mission: its id, the count reached and whether its reward was claimed.
struct MissionProgress {
    int index = -1;
    int count = 0;
    bool claimed = false;

    template <class S, class V> static void Fields(S& s, V& v) {
        v("index", s.index);
        v("count", s.count);
        v("claimed", s.claimed);
    }
    bool operator==(const MissionProgress&) const = default;
};

} // namespace sp
