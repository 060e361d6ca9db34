#pragma once

#include "persistence/DailyRewardSaveController.h"
#include "persistence/FeatureSaveManager.h"

namespace sp {

// The daily rewards' save manager: which days of the week are open and claimed.
class DailyRewardSaveManager : public FeatureSaveManager<DailyRewardSaveManager, DailyRewardSaveController> {
public:
    void ResetWeek() { Controller().ResetWeek(false); }
    void ResetRefresh() { Controller().ResetRefresh(); }
    bool IsAvailable(int day) const { return Controller().IsAvailable(day); }
    bool IsClaimed(int day) const { return Controller().IsClaimed(day); }
    void Claim(int day) { Controller().Claim(day); }
};

} // namespace sp
