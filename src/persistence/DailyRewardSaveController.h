#pragma once

#include "persistence/DailyRewardFeatureSave.h"
#include "persistence/RecordController.h"

namespace sp {

// The daily-reward week: days 0 to 6, one more each calendar day the player comes back; a missed
// day or the end of the week starts a new week at day 0.
class DailyRewardSaveController : public RecordController<DailyRewardFeatureSave, &SaveObject::dl> {
public:
    void Discover() override { ResetWeek(true); }
    void AfterLoad() override { AdvanceDay(); }
    void ForceGeneralReset(const Config&, bool) override {}

    // lastDay −1 (first time: nothing until tomorrow) or 0; the day starts now; nothing claimed.
    void ResetWeek(bool firstTime);
    void AdvanceDay();
    void ResetRefresh();
    bool IsAvailable(int day) const { return record().lastDay >= day; }
    bool IsClaimed(int day) const;
    void Claim(int day);
};

} // namespace sp
