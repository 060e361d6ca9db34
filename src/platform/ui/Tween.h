#pragma once

#include "platform/Math.h"
#include "platform/TaskScheduler.h"

namespace sp {

class Graphic;
class SceneObject;

// Small animations of one thing, started from code and running by themselves on game time: a
// graphic's colour or alpha, an object's scale. Each returns the handle of its frame task (stop
// it to kill the tween); a tween ends by itself when its target is destroyed.
struct Tween {
    enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

    static float Evaluate(Ease ease, float t);
    static TaskHandle Fade(Graphic* graphic, float toAlpha, float duration, Ease ease = Ease::Linear);
    static TaskHandle ColorTo(Graphic* graphic, Color to, float duration, Ease ease = Ease::Linear);
    static TaskHandle ScaleTo(SceneObject* object, Vec3 to, float duration, Ease ease = Ease::Linear);
    static TaskHandle ScaleTo(SceneObject* object, float to, float duration, Ease ease = Ease::Linear) {
        return ScaleTo(object, Vec3{to, to, to}, duration, ease);
    }
};

} // namespace sp
