#pragma once

#include "config/Config.h"
#include "core/FeatureEnum.h"
#include "persistence/FeatureSave.h"

#include <functional>
#include <map>
#include <memory>

namespace sp {

// Which record type belongs to which feature, for making fresh records by feature.
class FeatureSaveMap {
public:
    using Factory = std::function<std::unique_ptr<FeatureSave>()>;
    static const std::map<FeatureEnum, Factory>& featureMap();
    // A new default record of the feature's type; null for a feature without one in the map.
    // (The records take nothing from the configuration.)
    static std::unique_ptr<FeatureSave> GenerateSaveInstance(FeatureEnum feature,
                                                             const Config* config = nullptr);
};

} // namespace sp
