#pragma once

namespace sp {

// Progress of one mission or achievement: its id (-1 in a new entry), the count reached and whether
// its reward was claimed. Both saves store the same three members.
struct ClaimableProgress {
    int index = -1;
    int count = 0;
    bool claimed = false;

    template <class S, class V> static void Fields(S& s, V& v) {
        v("index", s.index);
        v("count", s.count);
        v("claimed", s.claimed);
    }
    bool operator==(const ClaimableProgress&) const = default;
};

} // namespace sp
