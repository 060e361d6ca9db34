#pragma once

#include "platform/Engine.h"

namespace sp {

// Frame durations for animations: the game frame's duration without the time scale.
struct TimeUtils {
    // The frame's game duration divided by the time scale; 0 while the time scale is below 0.01.
    static float UnscaledDeltaTime() {
        float scale = Time::timeScale();
        return scale < 0.01f ? 0.0f : Time::deltaTime() / scale;
    }
    static constexpr float fixedDeltaTime = 0.02f;
    static float FixedUnscaledDeltaTime() {
        float scale = Time::timeScale();
        return scale < 0.01f ? 0.0f : fixedDeltaTime / scale;
    }
};

} // namespace sp
