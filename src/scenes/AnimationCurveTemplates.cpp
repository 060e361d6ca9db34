#include "scenes/AnimationCurveTemplates.h"

namespace sp::scenes {

// Keys are (time, value, in tangent, out tangent); a peak or a dip has flat tangents.
std::vector<AnimationCurveTemplate> GameCurveTemplates() {
    using C = CurveTemplates;
    return {
        // Even speed (full turns, steady moves).
        {C::BasicConstant, AnimationCurve{{0, 0, 1, 1}, {1, 1, 1, 1}}},
        // Fast start, soft landing: 2t - t².
        {C::BasicConvex, AnimationCurve{{0, 0, 2, 2}, {1, 1, 0, 0}}},
        // Soft start, fast end: t².
        {C::BasicConcave, AnimationCurve{{0, 0, 0, 0}, {1, 1, 2, 2}}},
        // Shoots past, then wobbles to rest.
        {C::BasicJello, AnimationCurve{{0, 0, 4, 4},
                                       {0.35f, 1.2f, 0, 0},
                                       {0.55f, 0.9f, 0, 0},
                                       {0.75f, 1.06f, 0, 0},
                                       {0.9f, 0.98f, 0, 0},
                                       {1, 1, 0, 0}}},
        // A big pop: well past 1, back under, a last small swing.
        {C::BasicBAM,
         AnimationCurve{
             {0, 0, 5, 5}, {0.45f, 1.3f, 0, 0}, {0.7f, 0.9f, 0, 0}, {0.85f, 1.05f, 0, 0}, {1, 1, 0, 0}}},
        // A smaller pop.
        {C::BasicSmallerBAM,
         AnimationCurve{{0, 0, 4, 4}, {0.55f, 1.15f, 0, 0}, {0.8f, 0.97f, 0, 0}, {1, 1, 0, 0}}},
        // A pop that settles without swinging back under 1.
        {C::BasicBamNoJiggle, AnimationCurve{{0, 0, 4, 4}, {0.6f, 1.2f, 0, 0}, {1, 1, 0, 0}}},
        // A heartbeat of a scale: 1, up to 1.2, back to 1.
        {C::BasicPulse, AnimationCurve{{0, 1, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}}},
        // A popup arriving: quick growth, a little past full size, settling.
        {C::PopupAnimation, AnimationCurve{{0, 0, 3.5f, 3.5f}, {0.65f, 1.1f, 0, 0}, {1, 1, 0, 0}}},
        // Arrives with a slight bounce.
        {C::SlightBounce,
         AnimationCurve{{0, 0, 3, 3}, {0.6f, 1.08f, 0, 0}, {0.82f, 0.98f, 0, 0}, {1, 1, 0, 0}}},
        // A popup leaving: draws back a little, then goes quickly.
        {C::PopupRelease, AnimationCurve{{0, 0, 0, 0}, {0.25f, -0.1f, 0, 0}, {1, 1, 3, 3}}},
    };
}

AnimationCurveHolder* AddAnimationCurveHolder(Engine& engine) {
    auto* holder = engine.CreateObject("AnimationCurveHolder")->AddComponent<AnimationCurveHolder>();
    holder->AnimationCurveTemplates = GameCurveTemplates();
    return holder;
}

} // namespace sp::scenes
