#pragma once

#include "platform/AnimationCurve.h"

namespace sp {

// A curve with the time and value of its first and last keys, read once when it is wrapped.
class AnimationCurveWrapper {
public:
    AnimationCurveWrapper() = default;
    explicit AnimationCurveWrapper(AnimationCurve curve);

    const AnimationCurve& Curve() const { return curve; }
    float StartTime() const { return startTime; }
    float EndTime() const { return endTime; }
    float StartValue() const { return startValue; }
    float EndValue() const { return endValue; }

private:
    AnimationCurve curve;
    float startTime = 0;
    float endTime = 0;
    float startValue = 0;
    float endValue = 0;
};

} // namespace sp
