#pragma once

#include <string>
#include <vector>

namespace sp {

// The queue of analytics events parked in the cache folder while the app is in the background:
// {"e":[event text, ...]}, oldest first.
struct EventFileBackup {
    std::vector<std::string> e;

    template <class S, class V> static void Fields(S& s, V& v) { v("e", s.e); }
};

} // namespace sp
