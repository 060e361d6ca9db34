#pragma once

#include "config/ItemData.h"
#include "core/FeatureEnum.h"

#include <string>
#include <vector>

namespace sp {

// No table fills these yet; the configuration's achievement map stays empty.
struct AchievementModel {
    int index = 0;
    std::string text;
    ItemData reward;
    int count = 0;
    std::vector<FeatureEnum> targets;
};

} // namespace sp
