#include "platform/RectTransform.h"

#include "platform/SceneObject.h"

#include <cmath>
#include <numbers>
#include <vector>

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

namespace {

// The layout of one transform inside a given parent rectangle.
Rect RectIn(const RectTransform& t, const Rect& parent) {
    Vec2 size{parent.width * (t.anchorMax.x - t.anchorMin.x) + t.sizeDelta.x,
              parent.height * (t.anchorMax.y - t.anchorMin.y) + t.sizeDelta.y};
    return {-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
}

Vec2 PositionIn(const RectTransform& t, const Rect& parent) {
    Vec2 anchorRef{t.anchorMin.x + (t.anchorMax.x - t.anchorMin.x) * t.pivot.x,
                   t.anchorMin.y + (t.anchorMax.y - t.anchorMin.y) * t.pivot.y};
    return {parent.x + parent.width * anchorRef.x + t.anchoredPosition.x,
            parent.y + parent.height * anchorRef.y + t.anchoredPosition.y};
}

Affine2 LocalToParentIn(const RectTransform& t, const Rect& parent) {
    return Affine2::Translation(PositionIn(t, parent)) * Affine2::Rotation(t.localEulerAngles.z) *
           Affine2::Scale(t.localScale.x, t.localScale.y);
}

} // namespace

Rect RectTransform::ParentRect() const {
    if (SceneObject* parent = owner_.parent()) return parent->rect().GetRect();
    return {0, 0, 0, 0};
}

Rect RectTransform::GetRect() const {
    return RectIn(*this, ParentRect());
}

Vec2 RectTransform::LocalPosition() const {
    return PositionIn(*this, ParentRect());
}

Affine2 RectTransform::LocalToParent() const {
    return LocalToParentIn(*this, ParentRect());
}

Affine2 RectTransform::LocalToWorld() const {
    // One walk up for the chain, the rectangles from the root down, then the products from the
    // leaf up (the same order of multiplication as multiplying parent by parent).
    std::vector<const RectTransform*> chain; // leaf first
    for (const RectTransform* t = this;;) {
        chain.push_back(t);
        SceneObject* parent = t->owner().parent();
        if (!parent) break;
        t = &parent->rect();
    }
    std::vector<Affine2> local(chain.size());
    Rect parentRect{0, 0, 0, 0};
    for (size_t i = chain.size(); i-- > 0;) {
        local[i] = LocalToParentIn(*chain[i], parentRect);
        parentRect = RectIn(*chain[i], parentRect);
    }
    Affine2 m = local[0];
    for (size_t i = 1; i < local.size(); ++i)
        m = local[i] * m;
    return m;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    Rect r = GetRect();
    Affine2 m = LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

} // namespace sp
