#pragma once

#include "persistence/MissionFeatureSave.h"
#include "persistence/RecordController.h"

#include <vector>

namespace sp {

// The missions' rules: mission slots ("tiers"; slot k draws from the missions of tier k), the
// scripted first sets, random sets afterwards, and more slots as sets are completed.
class MissionSaveController : public RecordController<MissionFeatureSave, &SaveObject::ms> {
public:
    void Load(const Config& config, SaveObject& saveObject) override;
    void Discover() override { FetchNewMissionSet(); }
    void ForceGeneralReset(const Config&, bool) override {}

    void FetchNewMissionSet();
    // Whether completing p sets earns one more slot (the mission number rows).
    bool ShouldIncreaseMissions() const;
    // A mission of the tier whose first target no earlier slot uses (20 draws at most).
    MissionProgress GetRandomMission(int tier, const std::vector<FeatureEnum>* used) const;

    MissionProgress* GetProgressByTier(int tier) const;
};

} // namespace sp
