#pragma once

#include "platform/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/BasePopup.h"

namespace sp {

// Counts down to the start of the next day, when today's cards expire.
class CardExpirePopup : public BasePopup {
public:
    Ref<Text> description;
    Ref<Button> okAction;

    // Starts the countdown; the OK button closes the popup.
    void ShowInformation();
    void CleanUp() override;

    // "Your cards will expire in\n" and the time from `now` to the next midnight, as
    // "5h 0m 12s." or "59s.".
    static std::string ExpiryText(DateTime now);

private:
    FrameTask ShowCountdown();
    TaskHandle countdown_;
};

} // namespace sp
