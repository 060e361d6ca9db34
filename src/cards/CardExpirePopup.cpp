#include "cards/CardExpirePopup.h"

#include "core/TimerUtility.h"

namespace sp {

std::string CardExpirePopup::ExpiryText(DateTime now) {
    DateTime midnight = now.Date() + TimeSpan::FromTicks(TimeSpan::TicksPerDay);
    int64_t s = (midnight - now).ticks / TimeSpan::TicksPerSecond;
    int64_t h = s / 3600, m = (s % 3600) / 60, r = s % 60;
    std::string text;
    if (s >= 3600) text += std::to_string(h) + "h ";
    if (m > 0 || h > 0) text += std::to_string(m) + "m ";
    text += std::to_string(r) + "s";
    return "Your cards will expire in\n" + text + ".";
}

void CardExpirePopup::ShowInformation() {
    if (okAction) okAction->onClick.AddListener(static_cast<BasePopup*>(this), &BasePopup::DisableObject);
    countdown_.Stop();
    countdown_ = StartTask(ShowCountdown());
}

FrameTask CardExpirePopup::ShowCountdown() {
    if (description) description->SetText("");
    while (true) {
        if (description) description->SetText(ExpiryText(TimerUtility::CurrentTime()));
        co_await Seconds(1);
    }
}

void CardExpirePopup::CleanUp() {
    if (okAction) okAction->onClick.RemoveAllListeners();
}

} // namespace sp
