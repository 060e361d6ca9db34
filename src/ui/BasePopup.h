#pragma once

#include "effects/CurveTemplates.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "ui/AnimationType.h"

#include <functional>

namespace sp {

class Button;
class Canvas;
class Graphic;

// The life every modal window shares: a dimming overlay behind the panel (a tap on it may close
// the popup), the panel growing in and shrinking out on the shared curves, a close button that
// pops in after the panel, the scratch surfaces switched off while the popup is open, and removal
// (or only hiding, for popups that are reused) once it has closed. The popup factory opens
// popups; nothing else creates them.
class BasePopup : public Component {
public:
    using Action = std::function<void()>;

    Ref<SceneObject> mainPanel; // animated in and out
    Ref<Button> overlay;        // optional: the full-screen dimming layer behind the panel
    Ref<Button> closeButton;    // optional: the X
    bool overlayDismissesPopUp = false;
    float showAnimationTime = 0.3f;
    float hideAnimationTime = 0.05f;
    float delayButtonTime = 0.4f; // extra wait before buttons handed to DelayEnableButton take taps
    bool coversScratchArea = false;
    AnimationType animationType = AnimationType::Symmetrical;
    CurveTemplates showCurve = CurveTemplates::PopupAnimation;
    Ref<Canvas> activeCanvas; // set by Initialize
    bool hideOnClose = false; // set by Initialize: only hidden when closed (and opened again later)

    // Removes the listeners that the popup itself or the factory added to its own buttons.
    virtual void CleanUp() = 0;
    // Closes the popup: the hide animation, then hidden or destroyed. A popup that is already
    // closing ignores further calls.
    virtual void DisableObject();
    // Opens the popup; called by the factory right after making or showing it. dismissAction
    // (may be empty) runs before the popup closes from its close button or overlay.
    virtual void Initialize(Canvas* canvas, Action dismissAction, bool onlyHide);
    virtual void OnBeforeShowStarted() {}
    virtual void OnAfterShowCompleted() {}
    virtual void OnBeforeHideStarted() {}
    virtual void OnAfterHideCompleted() {}

    // A tap on the button (none: nothing) runs the action (when there is one), then closes the popup.
    void CloseOnClick(Button* button, const Action& action);

    // Between DisableObject and the end of the hide animation.
    bool isClosing() const { return closing_; }

protected:
    // A popup destroyed while open (its scene went away) leaves the factory's list.
    void OnDestroyed() override;

    // The button ignores taps until showAnimationTime + delayButtonTime seconds have passed.
    void DelayEnableButton(Button* button);

private:
    FrameTask OverlayTask(Action dismissAction);
    FrameTask ShowTask();
    FrameTask HideTask();
    // The end of a closing: the closed notices, then the object hidden (when deactivate) and
    // destroyed unless it is only hidden on close.
    void FinishClosing(bool deactivate);
    FrameTask EnableLater(Ref<Button> button, float delay);
    // The panel's scale from start to end over duration along the curve, by animationType.
    FrameTask AnimatePanel(float start, float end, float duration, CurveTemplates curve);
    Graphic* OverlayGraphic() const;
    void StopEffects();

    TaskHandle showTask_, hideTask_, overlayTask_;
    std::vector<TaskHandle> effects_;
    bool closing_ = false;
    bool open_ = false;       // between Initialize and the end of the hide animation
    float overlayAlpha_ = -1; // the overlay's own alpha, read at the first opening
};

} // namespace sp
