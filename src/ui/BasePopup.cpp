#include "ui/BasePopup.h"

#include "core/GlobalCallbacks.h"
#include "effects/AnimationCurveHolder.h"
#include "effects/FrameTaskUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "sound/SoundManager.h"
#include "ui/PopupFactory.h"

namespace sp {

Graphic* BasePopup::OverlayGraphic() const {
    Button* b = overlay.get();
    if (!b) return nullptr;
    if (Graphic* g = b->targetGraphic.get()) return g;
    return b->GetComponent<Graphic>();
}

void BasePopup::Initialize(Canvas* canvas, Action dismissAction, bool onlyHide) {
    hideOnClose = onlyHide;
    activeCanvas = canvas;
    closing_ = false;
    // A reused popup may be opened again while its hide animation still runs.
    hideTask_.Stop();
    showTask_.Stop();
    overlayTask_.Stop();
    StopEffects();

    overlayTask_ = StartTask(OverlayTask(dismissAction));
    showTask_ = StartTask(ShowTask());
    CloseOnClick(closeButton.get(), dismissAction);
    if (SoundManager* sound = SoundManager::instanceOrNull()) sound->StopScratchingSound();
    open_ = true;
    PopupFactory::PopupOpened.NotifyAction(this);
}

void BasePopup::CloseOnClick(Button* button, const Action& action) {
    if (!button) return;
    if (action) button->onClick.AddListener(action);
    button->onClick.AddListener(this, &BasePopup::DisableObject);
}

FrameTask BasePopup::OverlayTask(Action dismissAction) {
    co_await EndOfFrame();
    Button* b = overlay.get();
    if (!b || closing_) co_return;
    if (overlayDismissesPopUp) CloseOnClick(b, dismissAction);
    // 110 % of the screen, whatever the canvas's own size.
    float scale = activeCanvas ? activeCanvas->scaleFactor() : Canvas::ScaleFactor();
    if (scale <= 0) scale = 1;
    b->rect().sizeDelta = {1.1f * Screen::width() / scale, 1.1f * Screen::height() / scale};
}

FrameTask BasePopup::ShowTask() {
    if (coversScratchArea) GlobalCallbacks::CoverScratchAreaDlg.NotifyAction(true);
    OnBeforeShowStarted();
    if (Button* close = closeButton.get()) close->rect().SetLocalScale(0);

    if (Graphic* g = OverlayGraphic()) {
        if (overlayAlpha_ < 0) overlayAlpha_ = g->color.a;
        effects_.push_back(
            StartTask(FrameTaskUtils::FadeGraphic(g, showAnimationTime * 0.5f, 0, overlayAlpha_)));
    }
    effects_.push_back(StartTask(AnimatePanel(0, 1, showAnimationTime, showCurve)));
    // The close button pops in after half the panel's time; the effects count as done once its
    // pop-in has started (at once without a close button).
    if (closeButton) {
        co_await RealSeconds(showAnimationTime * 0.5f);
        if (Button* close = closeButton.get())
            effects_.push_back(StartTask(
                FrameTaskUtils::ScaleTransform(&close->object(), AnimationCurveHolder::GetCurve(showCurve),
                                               showAnimationTime * 0.5f, 0, 1)));
    }
    OnAfterShowCompleted();
    co_return;
}

FrameTask BasePopup::AnimatePanel(float start, float end, float duration, CurveTemplates curveName) {
    SceneObject* panel = mainPanel.get();
    if (!panel) co_return;
    AnimationCurve curve = AnimationCurveHolder::GetCurve(curveName);
    switch (animationType) {
    case AnimationType::Symmetrical:
        co_await FrameTaskUtils::ScaleTransform(panel, curve, duration, start, end);
        break;
    case AnimationType::LeftRight:
        co_await FrameTaskUtils::ScaleRectOnX(panel, curve, 0, duration, start, end);
        break;
    case AnimationType::RightLeft:
        co_await FrameTaskUtils::ScaleRectOnX(panel, curve, 1, duration, start, end);
        break;
    case AnimationType::BottomTop:
        co_await FrameTaskUtils::ScaleRectOnY(panel, curve, 0, duration, start, end);
        break;
    case AnimationType::TopBottom:
        co_await FrameTaskUtils::ScaleRectOnY(panel, curve, 1, duration, start, end);
        break;
    }
}

void BasePopup::DisableObject() {
    if (closing_) return;
    closing_ = true;
    OnBeforeHideStarted();
    if (Button* close = closeButton.get()) close->onClick.RemoveAllListeners();
    if (Button* b = overlay.get()) b->onClick.RemoveAllListeners();
    CleanUp();
    showTask_.Stop();
    overlayTask_.Stop();
    StopEffects();
    if (!object().activeInHierarchy()) {
        // Nothing can animate on a hidden object: finish the closing at once.
        FinishClosing(false);
        return;
    }
    hideTask_ = StartTask(HideTask());
}

FrameTask BasePopup::HideTask() {
    AnimationCurve release = AnimationCurveHolder::GetCurve(CurveTemplates::PopupRelease);
    if (Graphic* g = OverlayGraphic())
        effects_.push_back(StartTask(FrameTaskUtils::FadeOutGraphic(g, hideAnimationTime)));
    if (Button* close = closeButton.get())
        effects_.push_back(
            StartTask(FrameTaskUtils::ScaleTransform(&close->object(), release, hideAnimationTime, 1, 0)));
    effects_.push_back(StartTask(AnimatePanel(1, 0, hideAnimationTime, CurveTemplates::PopupRelease)));
    co_await RealSeconds(hideAnimationTime);
    FinishClosing(true);
}

void BasePopup::FinishClosing(bool deactivate) {
    OnAfterHideCompleted();
    open_ = false;
    PopupFactory::PopupClosed.NotifyAction(this);
    if (coversScratchArea) GlobalCallbacks::CoverScratchAreaDlg.NotifyAction(false);
    bool destroy = !hideOnClose;
    SceneObject& self = object();
    if (deactivate) self.SetActive(false);
    if (destroy) Component::Destroy(&self);
}

void BasePopup::OnDestroyed() {
    if (!open_) return;
    open_ = false;
    PopupFactory::PopupClosed.NotifyAction(this);
}

void BasePopup::StopEffects() {
    for (TaskHandle& t : effects_)
        t.Stop();
    effects_.clear();
}

void BasePopup::DelayEnableButton(Button* button) {
    if (!button) return;
    button->SetEnabled(false);
    StartTask(EnableLater(Ref<Button>(button), showAnimationTime + delayButtonTime));
}

FrameTask BasePopup::EnableLater(Ref<Button> button, float delay) {
    co_await Seconds(delay);
    if (Button* b = button.get()) b->SetEnabled(true);
}

} // namespace sp
