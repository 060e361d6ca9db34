#include "effects/SelfScalingOnCurve.h"

#include "platform/Engine.h"

namespace sp {

void SelfScalingOnCurve::OnShown() {
    if (firstDuration_ < 0) firstDuration_ = duration;
    if (flexibleDuration) duration = engine().random().Range(0.5f, 1.5f) * firstDuration_;
    currentWait_ = waitBetweenCycles;
    StartTask(Loop());
}

void SelfScalingOnCurve::OnHidden() {
    rect().localScale = {1, 1, 1};
}

FrameTask SelfScalingOnCurve::Loop() {
    if (delay > 0) co_await Seconds(delay);
    while (true) {
        co_await While([this] { return paused_; });
        float elapsed = 0;
        while (elapsed < duration) {
            float s = curve.Evaluate(elapsed / duration);
            rect().localScale = {scaleOnX ? s : 1.0f, scaleOnY ? s : 1.0f, 1};
            co_await EndOfFrame();
            elapsed += Time::unscaledDeltaTime();
        }
        float end = curve.Evaluate(1);
        rect().localScale = {scaleOnX ? end : 1.0f, scaleOnY ? end : 1.0f, 0};
        if (currentWait_ > 0) co_await Seconds(currentWait_);
        if (flexibleWait) currentWait_ = engine().random().Range(0.5f, 1.5f) * waitBetweenCycles;
        // a zero-length pulse still yields, so the loop never spins within one frame
        if (duration <= 0 && currentWait_ <= 0) co_await NextFrame();
    }
}

} // namespace sp
