#include "platform/ui/Tween.h"

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

namespace sp {

namespace {

FrameTask ColorTask(Ref<Graphic> g, Color from, Color to, float duration, Tween::Ease ease) {
    float t = 0;
    while (t < duration) {
        if (!g) co_return;
        g->color = Color::Lerp(from, to, Tween::Evaluate(ease, t / duration));
        co_await NextFrame();
        t += Time::deltaTime();
    }
    if (g) g->color = to;
}

FrameTask ScaleTask(Ref<SceneObject> o, Vec3 from, Vec3 to, float duration, Tween::Ease ease) {
    float t = 0;
    while (t < duration) {
        if (!o) co_return;
        float k = Tween::Evaluate(ease, t / duration);
        o->rect().localScale = from + (to - from) * k;
        co_await NextFrame();
        t += Time::deltaTime();
    }
    if (o) o->rect().localScale = to;
}

} // namespace

float Tween::Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::OutBack: {
        const float c1 = 1.70158f, c3 = c1 + 1;
        float u = t - 1;
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}

TaskHandle Tween::Fade(Graphic* g, float toAlpha, float duration, Ease ease) {
    if (!g) return {};
    return ColorTo(g, g->color.WithAlpha(toAlpha), duration, ease);
}

TaskHandle Tween::ColorTo(Graphic* g, Color to, float duration, Ease ease) {
    if (!g) return {};
    if (duration <= 0) {
        g->color = to;
        return {};
    }
    return Engine::Current().StartTask(ColorTask(Ref<Graphic>(g), g->color, to, duration, ease));
}

TaskHandle Tween::ScaleTo(SceneObject* o, Vec3 to, float duration, Ease ease) {
    if (!o) return {};
    if (duration <= 0) {
        o->rect().localScale = to;
        return {};
    }
    return Engine::Current().StartTask(
        ScaleTask(Ref<SceneObject>(o), o->rect().localScale, to, duration, ease));
}

} // namespace sp
