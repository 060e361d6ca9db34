#pragma once

#include "effects/RotationAxis.h"
#include "platform/AnimationCurve.h"
#include "platform/FrameTask.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"

#include <optional>
#include <string>

namespace sp {

class Graphic;
class Text;

// The shared animation moves, as frame tasks. Each keeps its own elapsed time in real
// (unscaled) frame time, so that slowing or stopping game time does not hold them up. "c" below
// is the curve's value at elapsed / time. A target that is destroyed ends the move.
struct FrameTaskUtils {
    // Scale (s, s, 0) with s = from + c * (to - from); ends at to * curve(1).
    static FrameTask ScaleTransform(SceneObject* target, AnimationCurve curve, float time, float from,
                                    float to);
    // Sets the pivot's x (y) first, then scales that axis only; ends at to * curve(1).
    static FrameTask ScaleRectOnX(SceneObject* target, AnimationCurve curve, float pivotX, float time,
                                  float from, float to);
    static FrameTask ScaleRectOnY(SceneObject* target, AnimationCurve curve, float pivotY, float time,
                                  float from, float to);

    // Alpha linear from fromAlpha to toAlpha; the colour stays as it was at the start.
    static FrameTask FadeGraphic(Graphic* graphic, float time, float fromAlpha, float toAlpha);
    // All four channels linear from fromColor to toColor.
    static FrameTask FadeGraphicColor(Graphic* graphic, float time, Color fromColor, Color toColor);
    // From alpha 0 up to the graphic's alpha at the start; ends on exactly that alpha.
    static FrameTask FadeInGraphic(Graphic* graphic, float time);
    // From the graphic's alpha at the start down to 0; ends on exactly 0.
    static FrameTask FadeOutGraphic(Graphic* graphic, float time);
    // Every graphic under parent (itself included): alpha from fromAlpha to toAlpha times its own
    // alpha (1 with forceAlpha). The start alpha is set at once; the fade begins after delay.
    static FrameTask FadeAllChildren(SceneObject* parent, float time, float fromAlpha, float toAlpha,
                                     bool forceAlpha, float delay);

    // Anchored position from where it is towards to by c (past it when the curve overshoots).
    static FrameTask MoveRectTransform(SceneObject* target, float time, Vec2 to, AnimationCurve curve);
    // The label shows format with {0} replaced by a number counting from start to end.
    static FrameTask ChangeIntValue(Text* label, std::string format, int start, int end, float duration);
    // Turns the chosen axis's angle from its start value by angle (along the curve, or linearly
    // without one); the other two angles keep their start values.
    static FrameTask RotateObjectWithAngle(SceneObject* target, float angle, RotationAxis axis, float time,
                                           std::optional<AnimationCurve> curve = std::nullopt);

    // The text with every "{0}" replaced by value.
    static std::string InsertValue(const std::string& format, const std::string& value);
};

} // namespace sp
