#include "effects/AnimationCurveWrapper.h"

namespace sp {

AnimationCurveWrapper::AnimationCurveWrapper(AnimationCurve c) : curve(std::move(c)) {
    if (curve.length() == 0) return;
    const Keyframe& first = curve[0];
    const Keyframe& last = curve[curve.length() - 1];
    startTime = first.time;
    startValue = first.value;
    endTime = last.time;
    endValue = last.value;
}

} // namespace sp
