#pragma once

#include "persistence/CommonSaveManager.h"
#include "persistence/DailyRewardSaveController.h"

namespace sp {

// The daily rewards' save manager: which days of the week are open and claimed.
class DailyRewardSaveManager : public CommonSaveManager, public FeatureSaveInstance<DailyRewardSaveManager> {
public:
    void ResetWeek() { Controller().ResetWeek(false); }
    void ResetRefresh() { Controller().ResetRefresh(); }
    bool IsAvailable(int day) const { return Controller().IsAvailable(day); }
    bool IsClaimed(int day) const { return Controller().IsClaimed(day); }
    void Claim(int day) { Controller().Claim(day); }

protected:
    void InstantiateWhenLoaded() override;

private:
    DailyRewardSaveController& Controller() const {
        return static_cast<DailyRewardSaveController&>(*controller);
    }
};

} // namespace sp
