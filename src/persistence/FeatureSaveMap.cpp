#include "persistence/FeatureSaveMap.h"

#include "persistence/BasicCardFeatureSave.h"
#include "persistence/LuckySpinFeatureSave.h"
#include "persistence/MysteryCardFeatureSave.h"
#include "persistence/SuperSpinFeatureSave.h"

namespace sp {

const std::map<FeatureEnum, FeatureSaveMap::Factory>& FeatureSaveMap::featureMap() {
    static const std::map<FeatureEnum, Factory> map{
        {FeatureEnum::Basic, [] { return std::make_unique<BasicCardFeatureSave>(); }},
        {FeatureEnum::Mystery, [] { return std::make_unique<MysteryCardFeatureSave>(); }},
        {FeatureEnum::LuckySpin, [] { return std::make_unique<LuckySpinFeatureSave>(); }},
        {FeatureEnum::SuperSpin, [] { return std::make_unique<SuperSpinFeatureSave>(); }},
    };
    return map;
}

std::unique_ptr<FeatureSave> FeatureSaveMap::GenerateSaveInstance(FeatureEnum feature, const Config*) {
    auto it = featureMap().find(feature);
    return it == featureMap().end() ? nullptr : it->second();
}

} // namespace sp
