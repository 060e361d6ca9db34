#pragma once

#include <vector>

namespace sp {

// A scripted first-time mission set: mission ids in table order.
struct MissionSet {
    int setIndex = 0;
    std::vector<int> indexes;
};

} // namespace sp
