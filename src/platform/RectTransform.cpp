#include "platform/RectTransform.h"

#include "platform/SceneObject.h"

#include <cmath>
#include <numbers>

namespace sp {

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2 Affine2::Rotation(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Rect RectTransform::ParentRect() const {
    if (SceneObject* parent = owner_.parent()) return parent->rect().GetRect();
    return {0, 0, 0, 0};
}

Rect RectTransform::GetRect() const {
    Rect parent = ParentRect();
    Vec2 size{parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
              parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LocalPosition() const {
    Rect parent = ParentRect();
    Vec2 anchorRef{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                   anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {parent.x + parent.width * anchorRef.x + anchoredPosition.x,
            parent.y + parent.height * anchorRef.y + anchoredPosition.y};
}

Affine2 RectTransform::LocalToParent() const {
    return Affine2::Translation(LocalPosition()) * Affine2::Rotation(localEulerAngles.z) *
           Affine2::Scale(localScale.x, localScale.y);
}

Affine2 RectTransform::LocalToWorld() const {
    Affine2 m = LocalToParent();
    for (SceneObject* p = owner_.parent(); p; p = p->parent())
        m = p->rect().LocalToParent() * m;
    return m;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    Rect r = GetRect();
    Affine2 m = LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

} // namespace sp
