#include "effects/FrameTaskUtils.h"

#include "core/Invariant.h"
#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <type_traits>
#include <vector>

namespace sp {

namespace {

// The frame's real duration: animations run on while game time is slowed or stopped.
float FrameSeconds() {
    return Time::unscaledDeltaTime();
}

// elapsed / time, for loops that may run with a zero duration.
float Fraction(float elapsed, float time) {
    return time > 0 ? elapsed / time : 1.0f;
}

float& Axis(Vec3& v, RotationAxis axis) {
    switch (axis) {
    case RotationAxis::X:
        return v.x;
    case RotationAxis::Y:
        return v.y;
    case RotationAxis::Z:
        break;
    }
    return v.z;
}

// The scale moves: the factor is from + c * (to - from) each frame and to * curve(1) at the
// end; `scale` makes the object's scale of it.
FrameTask ScaleBy(Ref<SceneObject> object, AnimationCurve curve, float time, float from, float to,
                  Vec3 (*scale)(float)) {
    float elapsed = 0;
    while (elapsed < time) {
        if (!object) co_return;
        object->rect().localScale = scale(from + curve.Evaluate(elapsed / time) * (to - from));
        co_await EndOfFrame();
        elapsed += FrameSeconds();
    }
    if (object) object->rect().localScale = scale(to * curve.Evaluate(1));
}

// The shared frame loop: apply(elapsed / time) every frame while the elapsed real time is at most
// time, then finish(); ends at once when alive() turns false. The callables are copied into the
// task from inside the caller's co_await, so they must capture only references and plain values.
template <class Alive, class Apply, class Finish>
FrameTask Animate(float time, Alive alive, Apply apply, Finish finish) {
    static_assert(std::is_trivially_destructible_v<Alive> && std::is_trivially_destructible_v<Apply> &&
                      std::is_trivially_destructible_v<Finish>,
                  "capture only references and plain values (GCC 12 destroys co_await temporaries twice)");
    float elapsed = 0;
    while (elapsed <= time) {
        if (!alive()) co_return;
        apply(Fraction(elapsed, time));
        co_await EndOfFrame();
        elapsed += FrameSeconds();
    }
    finish();
}

} // namespace

std::string FrameTaskUtils::InsertValue(const std::string& format, const std::string& value) {
    static constexpr std::string_view placeholder = "{0}";
    std::string out;
    size_t from = 0;
    for (size_t at; (at = format.find(placeholder, from)) != std::string::npos;
         from = at + placeholder.size()) {
        out.append(format, from, at - from);
        out += value;
    }
    out.append(format, from, std::string::npos);
    return out;
}

FrameTask FrameTaskUtils::ScaleTransform(SceneObject* target, AnimationCurve curve, float time, float from,
                                         float to) {
    return ScaleBy(Ref<SceneObject>(target), std::move(curve), time, from, to, [](float s) {
        return Vec3{s, s, 0};
    });
}

FrameTask FrameTaskUtils::ScaleRectOnX(SceneObject* target, AnimationCurve curve, float pivotX, float time,
                                       float from, float to) {
    Ref<SceneObject> object(target);
    if (!object) co_return;
    object->rect().pivot.x = pivotX;
    co_await ScaleBy(object, std::move(curve), time, from, to, [](float s) { return Vec3{s, 1, 0}; });
}

FrameTask FrameTaskUtils::ScaleRectOnY(SceneObject* target, AnimationCurve curve, float pivotY, float time,
                                       float from, float to) {
    Ref<SceneObject> object(target);
    if (!object) co_return;
    object->rect().pivot.y = pivotY;
    co_await ScaleBy(object, std::move(curve), time, from, to, [](float s) { return Vec3{1, s, 0}; });
}

FrameTask FrameTaskUtils::FadeGraphic(Graphic* target, float time, float fromAlpha, float toAlpha) {
    Ref<Graphic> graphic(target);
    if (!graphic) co_return;
    Color start = graphic->color;
    auto alive = [&] { return static_cast<bool>(graphic); };
    auto apply = [&](float f) { graphic->color = start.WithAlpha(Lerp(fromAlpha, toAlpha, f)); };
    auto finish = [&] {
        if (graphic) graphic->color = start.WithAlpha(toAlpha);
    };
    co_await Animate(time, alive, apply, finish);
}

FrameTask FrameTaskUtils::FadeGraphicColor(Graphic* target, float time, Color fromColor, Color toColor) {
    Ref<Graphic> graphic(target);
    auto alive = [&] { return static_cast<bool>(graphic); };
    auto apply = [&](float f) { graphic->color = Color::Lerp(fromColor, toColor, f); };
    auto finish = [&] {
        if (graphic) graphic->color = toColor;
    };
    co_await Animate(time, alive, apply, finish);
}

FrameTask FrameTaskUtils::FadeInGraphic(Graphic* target, float time) {
    Ref<Graphic> graphic(target);
    if (!graphic) co_return;
    float alpha = graphic->color.a;
    auto alive = [&] { return static_cast<bool>(graphic); };
    auto apply = [&](float f) { graphic->color.a = alpha * f; };
    auto finish = [&] {
        if (graphic) graphic->color.a = alpha;
    };
    co_await Animate(time, alive, apply, finish);
}

FrameTask FrameTaskUtils::FadeOutGraphic(Graphic* target, float time) {
    Ref<Graphic> graphic(target);
    if (!graphic) co_return;
    float alpha = graphic->color.a;
    float remaining = time;
    while (remaining >= 0) {
        if (!graphic) co_return;
        graphic->color.a = time > 0 ? alpha * remaining / time : 0.0f;
        co_await EndOfFrame();
        remaining -= FrameSeconds();
    }
    if (graphic) graphic->color.a = 0;
}

FrameTask FrameTaskUtils::FadeAllChildren(SceneObject* parent, float time, float fromAlpha, float toAlpha,
                                          bool forceAlpha, float delay) {
    struct Item {
        Ref<Graphic> graphic;
        Color color; // as it was at the start
        float alpha; // its own alpha (1 with forceAlpha)
    };
    std::vector<Item> items;
    if (!parent) co_return;
    for (Graphic* g : parent->GetComponentsInChildren<Graphic>()) {
        Item item{g, g->color, forceAlpha ? 1.0f : g->color.a};
        g->color = item.color.WithAlpha(fromAlpha * item.alpha);
        items.push_back(item);
    }
    if (delay > 0) co_await RealSeconds(delay);
    auto setAll = [&](float alpha) {
        for (auto& it : items)
            if (it.graphic) it.graphic->color = it.color.WithAlpha(alpha * it.alpha);
    };
    auto always = [] { return true; }; // a destroyed graphic is only left out
    auto apply = [&](float f) { setAll(Lerp(fromAlpha, toAlpha, f)); };
    auto finish = [&] { setAll(toAlpha); };
    co_await Animate(time, always, apply, finish);
}

FrameTask FrameTaskUtils::MoveRectTransform(SceneObject* target, float time, Vec2 to, AnimationCurve curve) {
    Ref<SceneObject> object(target);
    if (!object) co_return;
    Vec2 start = object->rect().anchoredPosition;
    float elapsed = 0;
    while (elapsed < time) {
        if (!object) co_return;
        object->rect().anchoredPosition = Vec2::Lerp(start, to, curve.Evaluate(elapsed / time));
        co_await EndOfFrame();
        elapsed += FrameSeconds();
    }
    if (object) object->rect().anchoredPosition = to;
}

FrameTask FrameTaskUtils::ChangeIntValue(Text* target, std::string format, int start, int end,
                                         float duration) {
    Ref<Text> label(target);
    auto show = [&](long long value) { label->SetText(InsertValue(format, Invariant::Format(value))); };
    double span = static_cast<double>(end) - start;
    float elapsed = 0;
    while (elapsed <= duration) {
        if (!label) co_return;
        double step = std::trunc(duration > 0 ? elapsed * span / duration : span);
        if (std::abs(step) > std::abs(span)) step = span; // never past the end through rounding
        show(start + static_cast<long long>(step));
        co_await EndOfFrame();
        elapsed += FrameSeconds();
    }
    if (label) show(end);
}

FrameTask FrameTaskUtils::RotateObjectWithAngle(SceneObject* target, float angle, RotationAxis axis,
                                                float time, std::optional<AnimationCurve> curve) {
    Ref<SceneObject> object(target);
    if (!object) co_return;
    Vec3 start = object->rect().localEulerAngles;
    float from = Axis(start, axis);
    auto setAngle = [&](float value) {
        Vec3 angles = start;
        Axis(angles, axis) = value;
        object->rect().localEulerAngles = angles;
    };
    auto alive = [&] { return static_cast<bool>(object); };
    auto apply = [&](float t) { setAngle(from + angle * (curve ? curve->Evaluate(t) : t)); };
    auto finish = [&] {
        if (object) setAngle(from + angle);
    };
    co_await Animate(time, alive, apply, finish);
}

} // namespace sp
