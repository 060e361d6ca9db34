#pragma once

#include "persistence/AchievementSaveController.h"
#include "persistence/FeatureSaveManager.h"

namespace sp {

// The achievements' save manager: progress by position in the record's list.
class AchievementSaveManager : public FeatureSaveManager<AchievementSaveManager, AchievementSaveController> {
public:
    const std::vector<AchievementProgress>& GetAchievementProgresses() const;
    void AddCount(int index);
    int GetCount(int index) const;
    void Claim(int index);
    bool IsClaimed(int index) const;
    int GetCompletedCount() const; // claimed entries
};

} // namespace sp
