#pragma once

#include "effects/RepeatableEffect.h"
#include "platform/AnimationCurve.h"
#include "platform/ui/Image.h"

namespace sp {

// A band of light that sweeps across its object again and again. The band is a picture (the
// image `band`, a child under a clipping mask that fits the object) that the sweep moves from
// just left of the object (location -0.35) to just right of it (1.35); shineColor tints it and
// ShinePower sets its width as a fraction of the object's width and height together.
class EdgeShineScript : public RepeatableEffect {
public:
    static constexpr const char* BandSprite = "shine/band";

    Ref<Image> band; // the highlight band drawn by the renderer; made on creation when not set
    TaskHandle shineRoutine;
    Color shineColor = Color::White();
    float ShinePower = 0.1f;
    AnimationCurve shineCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float preShineDelay = 0;
    bool LoopShine = true;
    float RepeatDelay = 0;
    float shineDuration = 10;

    // Starts the sweep after preShineDelay (the argument is not used).
    void StartShine(float delay);
    // Stops the sweep and parks the band at location 0.
    void StopShine();
    void StopEffect() override { StopShine(); }

    // Where the band is now, -0.35 .. 1.35 across the object.
    float shineLocation() const { return shineLocation_; }
    void SetShineLocation(float location);

protected:
    void OnCreated() override;
    void OnShown() override;

private:
    FrameTask Shine();
    void ApplyLook();
    static void EnsureBandSprite();
    float shineLocation_ = 0;
};

} // namespace sp
