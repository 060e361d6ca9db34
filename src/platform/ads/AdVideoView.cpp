#include "platform/ads/AdVideoView.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace sp {

void AdVideoView::OnCreated() {
    if (Button* b = closeButton.get()) b->onClick.AddListener(this, &AdVideoView::CloseTapped);
}

void AdVideoView::OnDestroyed() {
    if (Button* b = closeButton.get()) b->onClick.RemoveListener(this, &AdVideoView::CloseTapped);
}

void AdVideoView::Play(double seconds, const std::string& caption, bool rewarded) {
    length_ = remaining_ = seconds > 0 ? seconds : 0;
    rewarded_ = rewarded;
    if (Text* t = captionText.get()) t->SetText(caption);
    if (SceneObject* badge = doneBadge.get()) badge->SetActive(false);
    ShowRemaining();
    StartTask(Run());
}

void AdVideoView::ShowRemaining() {
    if (Text* t = countdownText.get()) {
        if (completed_) {
            t->SetText(rewarded_ ? doneText : skippableText);
        } else {
            int whole = static_cast<int>(std::ceil(remaining_ - 1e-9));
            std::string text = countdownFormat;
            if (size_t at = text.find("{0}"); at != std::string::npos)
                text.replace(at, 3, std::to_string(whole < 0 ? 0 : whole));
            t->SetText(text);
        }
    }
    if (Image* fill = progressFill.get())
        fill->fillAmount = length_ > 0 ? static_cast<float>(1.0 - remaining_ / length_) : 1.0f;
}

FrameTask AdVideoView::Run() {
    co_await NextFrame();
    if (closed_) co_return;
    if (onOpened) onOpened();
    while (remaining_ > 0) {
        co_await NextFrame();
        if (closed_) co_return;
        if (!paused_) remaining_ -= Time::unscaledDeltaTime();
        if (remaining_ < 0) remaining_ = 0;
        ShowRemaining();
    }
    completed_ = true;
    ShowRemaining();
    if (SceneObject* badge = doneBadge.get()) badge->SetActive(rewarded_);
    if (onCompleted) onCompleted();
}

void AdVideoView::CloseTapped() {
    if (closed_) return;
    closed_ = true;
    if (onCloseTapped) onCloseTapped();
}

} // namespace sp
