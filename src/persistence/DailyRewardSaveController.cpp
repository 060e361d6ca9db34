#include "persistence/DailyRewardSaveController.h"

#include "core/Invariant.h"
#include "core/TimerUtility.h"
#include "platform/Log.h"

namespace sp {

void DailyRewardSaveController::ResetWeek(bool firstTime) {
    DailyRewardFeatureSave& dl = record();
    dl.lastDay = firstTime ? -1 : 0;
    dl.rf = TimerUtility::CurrentTime().ticks;
    dl.claimed = std::vector<bool>(7, false);
}

void DailyRewardSaveController::AdvanceDay() {
    DailyRewardFeatureSave& dl = record();
    // Calendar dates (UTC, server-corrected), so that a year's turn or a year away counts right.
    DateTime day = DateTime::FromTicks(dl.rf).Date();
    DateTime today = TimerUtility::CurrentTime().Date();
    if (day == today) return;
    if (day.AddDays(1) == today) {
        ++dl.lastDay;
        if (dl.lastDay < 7) {
            dl.rf = TimerUtility::CurrentTime().ticks;
            return;
        }
    }
    ResetWeek(false); // the week is over, or a day was missed
}

void DailyRewardSaveController::ResetRefresh() {
    record().rf = TimerUtility::CurrentTime().ticks;
}

bool DailyRewardSaveController::IsClaimed(int day) const {
    const auto& claimed = record().claimed;
    return claimed && day >= 0 && day < static_cast<int>(claimed->size()) &&
           (*claimed)[static_cast<size_t>(day)];
}

void DailyRewardSaveController::Claim(int day) {
    auto& claimed = record().claimed;
    if (!claimed || day < 0 || day >= static_cast<int>(claimed->size())) {
        Log::Error("Daily reward day " + Invariant::Format(day) + " is not in this week");
        return;
    }
    (*claimed)[static_cast<size_t>(day)] = true;
}

} // namespace sp
