#pragma once

#include "effects/RepeatableEffect.h"
#include "platform/AnimationCurve.h"

namespace sp {

// While enabled and shown, scales its object again and again along a curve (a pulse): x and/or y
// take curve(t / duration) in unscaled time, then it waits and starts over. When hidden it stops
// and its scale goes back to 1.
class SelfScalingOnCurve : public RepeatableEffect {
public:
    AnimationCurve curve;
    float duration = 1.0f;
    bool flexibleDuration = true; // each showing picks 0.5 to 1.5 times the first duration
    bool scaleOnX = true;
    bool scaleOnY = true;
    float delay = 0.5f;
    float waitBetweenCycles = 0;
    bool flexibleWait = false; // each wait picks 0.5 to 1.5 times waitBetweenCycles

    void Pause(bool paused) { paused_ = paused; }
    // Switches on (or off) every such effect on the object, if it has any.
    static void SetEnabledOn(SceneObject* object, bool enabled) {
        if (!object) return;
        for (auto* effect : object->GetComponents<SelfScalingOnCurve>())
            effect->SetEnabled(enabled);
    }

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    FrameTask Loop();
    float firstDuration_ = -1;
    float currentWait_ = 0;
    bool paused_ = false;
};

} // namespace sp
