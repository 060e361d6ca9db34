#pragma once

#include "core/AppSingleton.h"
#include "effects/AnimationCurveTemplate.h"
#include "effects/AnimationCurveWrapper.h"
#include "platform/StaticState.h"

#include <map>
#include <vector>

namespace sp {

// The registry of the shared animation curves: the scene lists them, callers fetch one by name.
class AnimationCurveHolder : public AppSingleton<AnimationCurveHolder> {
public:
    std::vector<AnimationCurveTemplate> AnimationCurveTemplates; // set in the scene

    static inline std::map<CurveTemplates, AnimationCurveWrapper> AnimationCurveDictionary;

    // The curve registered for the template; a missing one logs "<name> animation curve not
    // found" and is a straight line from (0, 0) to (1, 1).
    static AnimationCurve GetCurve(CurveTemplates curveTemplate);

protected:
    void OnCreated() override;

private:
    static inline StaticReset reset_{[] { AnimationCurveDictionary.clear(); }};
};

} // namespace sp
