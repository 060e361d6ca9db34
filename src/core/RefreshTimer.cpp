#include "core/RefreshTimer.h"

#include "core/TimerUtility.h"
#include "effects/AnimationCurveHolder.h"
#include "effects/FrameTaskUtils.h"

namespace sp {

void RefreshTimer::OnFirstFrame() {
    textElement = GetComponent<Text>();
}

Text* RefreshTimer::Label() {
    if (!textElement) textElement = GetComponent<Text>(); // a countdown set before the first frame
    return textElement.get();
}

void RefreshTimer::SetTimer(std::string format, DateTime expireDate, std::function<void()> onFinished,
                            std::string defaultText) {
    StopTimer();
    onFinishedAction = std::move(onFinished);
    timerTask = StartTask(Countdown(std::move(format), expireDate, std::move(defaultText)));
}

void RefreshTimer::SetTimer(std::string format, int64_t expireDateTicks, std::string defaultText) {
    StopTimer();
    timerTask =
        StartTask(Countdown(std::move(format), DateTime::FromTicks(expireDateTicks), std::move(defaultText)));
}

void RefreshTimer::StopTimer() {
    timerTask.Stop();
    timerTask = {};
}

FrameTask RefreshTimer::Countdown(std::string format, DateTime expireDate, std::string defaultText) {
    co_await EndOfFrame();
    AnimationCurve pulse = AnimationCurveHolder::GetCurve(CurveTemplates::BasicPulse);
    for (;;) {
        int64_t remaining = TimerUtility::ConvertToTimestamp(expireDate - TimerUtility::CurrentTime());
        Text* label = Label();
        if (remaining <= 0) {
            if (label) label->SetText(defaultText);
            timerTask = {};
            if (auto done = onFinishedAction) done();
            co_return;
        }
        // The pulse's curve is the scale itself: it starts and ends at 1.
        if (remaining <= pulseBelowSeconds && label)
            StartTask(FrameTaskUtils::ScaleTransform(&label->object(), pulse, pulseTime, 0.0f, 1.0f));
        if (label)
            label->SetText(
                FrameTaskUtils::InsertValue(format, TimerUtility::FormatSeconds(remaining, false)));
        co_await Seconds(1.0);
    }
}

} // namespace sp
