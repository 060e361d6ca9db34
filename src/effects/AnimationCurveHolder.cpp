#include "effects/AnimationCurveHolder.h"

namespace sp {

void AnimationCurveHolder::OnCreated() {
    for (const AnimationCurveTemplate& t : AnimationCurveTemplates) {
        auto [at, added] = AnimationCurveDictionary.try_emplace(t.Type, AnimationCurveWrapper(t.Curve));
        if (!added)
            Log::Warning("Second " + CurveTemplateName(t.Type) + " animation curve ignored; the first stays");
    }
}

AnimationCurve AnimationCurveHolder::GetCurve(CurveTemplates curveTemplate) {
    auto it = AnimationCurveDictionary.find(curveTemplate);
    if (it != AnimationCurveDictionary.end()) return it->second.Curve();
    Log::Error(CurveTemplateName(curveTemplate) + " animation curve not found");
    return AnimationCurve::Linear(0, 0, 1, 1);
}

} // namespace sp
