#pragma once

#include "core/FeatureEnum.h"

#include <string>
#include <vector>

namespace sp {

struct MissionModel {
    int index = 0; // the mission id
    int tier = 0;  // 0-based
    std::string text;
    int count = 0;                    // plays that complete it
    std::vector<FeatureEnum> targets; // at most 10; playing any of them counts

    static constexpr int MaxTargets = 10;
};

} // namespace sp
