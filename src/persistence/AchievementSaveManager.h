#pragma once

#include "persistence/AchievementSaveController.h"
#include "persistence/CommonSaveManager.h"

namespace sp {

// The achievements' save manager: progress by position in the record's list.
class AchievementSaveManager : public CommonSaveManager, public FeatureSaveInstance<AchievementSaveManager> {
public:
    const std::vector<AchievementProgress>& GetAchievementProgresses() const;
    void AddCount(int index);
    int GetCount(int index) const;
    void Claim(int index);
    bool IsClaimed(int index) const;
    int GetCompletedCount() const; // claimed entries

protected:
    void InstantiateWhenLoaded() override;

private:
    AchievementSaveController& Controller() const {
        return static_cast<AchievementSaveController&>(*controller);
    }
};

} // namespace sp
