#pragma once

#include "platform/DateTime.h"
#include "ui/BasePopup.h"

namespace sp {

class Text;

// Counts down, once a second, to a moment, and closes itself when it has passed.
class WaitTimerPopupBehavior : public BasePopup {
public:
    Ref<Text> description;
    DateTime waitUntilDt;
    TaskHandle refreshDescriptionRoutine;

    void StopRefreshTextRoutine();
    void CleanUp() override { StopRefreshTextRoutine(); }
    void OnAfterShowCompleted() override;

private:
    FrameTask RefreshDescription();
};

} // namespace sp
