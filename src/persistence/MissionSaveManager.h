#pragma once

#include "persistence/FeatureSaveManager.h"
#include "persistence/MissionSaveController.h"

namespace sp {

// The missions' save manager: the mission slots and their progress.
class MissionSaveManager : public FeatureSaveManager<MissionSaveManager, MissionSaveController> {
public:
    int GetNumberOfTiers() const { return Controller().record().nTiers; }
    // The slot's progress, or null when there is none.
    MissionProgress* GetProgressByTier(int tier) const { return Controller().GetProgressByTier(tier); }
    void AddCountForTier(int tier, int value);
    int GetCountForTier(int tier) const;
    void ClaimForTier(int tier);
    bool IsClaimedForTier(int tier) const;
    // A new mission set (after the prize card of a completed set was collected).
    void PerformReset() { Controller().FetchNewMissionSet(); }
};

} // namespace sp
