#pragma once

#include "effects/AnimationCurveHolder.h"
#include "platform/Engine.h"

#include <vector>

namespace sp::scenes {

// The shared animation curves: progress curves over time 0..1 that start at 0 and settle at 1
// (BasicPulse is a scale: from 1 up and back to 1).
std::vector<AnimationCurveTemplate> GameCurveTemplates();

// The curve holder on its own root object, with every curve.
AnimationCurveHolder* AddAnimationCurveHolder(Engine& engine);

} // namespace sp::scenes
