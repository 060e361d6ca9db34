#pragma once

#include "effects/CurveTemplates.h"
#include "platform/AnimationCurve.h"

namespace sp {

// One named curve as the scene defines it.
struct AnimationCurveTemplate {
    CurveTemplates Type = CurveTemplates::BasicConstant;
    AnimationCurve Curve;
};

} // namespace sp
