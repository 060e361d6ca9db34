#include "ui/WaitTimerPopupBehavior.h"

#include "core/TimerUtility.h"
#include "effects/FrameTaskUtils.h"
#include "platform/ui/Text.h"

namespace sp {

void WaitTimerPopupBehavior::OnAfterShowCompleted() {
    StopRefreshTextRoutine();
    refreshDescriptionRoutine = StartTask(RefreshDescription());
}

void WaitTimerPopupBehavior::StopRefreshTextRoutine() {
    refreshDescriptionRoutine.Stop();
    refreshDescriptionRoutine = {};
}

FrameTask WaitTimerPopupBehavior::RefreshDescription() {
    for (;;) {
        // Whole seconds counted up, so that a tick landing a frame late does not skip a second.
        int64_t seconds = TimerUtility::GetRoundedTotalSeconds(waitUntilDt - TimerUtility::CurrentTime());
        if (seconds < 0) {
            refreshDescriptionRoutine = {};
            DisableObject();
            co_return;
        }
        if (Text* t = description.get())
            t->SetText(
                FrameTaskUtils::InsertValue("Please wait <color=yellow>{0}</color> to get another pack.",
                                            TimerUtility::FormatSeconds(seconds, false)));
        co_await Seconds(1);
    }
}

} // namespace sp
