#pragma once

#include "platform/Math.h"

#include <array>

namespace sp {

class SceneObject;

// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const;
    static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2 Rotation(float degrees);
};

// Layout rectangle of a scene object, in the canvas's units with y growing upwards.
// The object's rectangle is sized and placed inside its parent's rectangle by its anchors
// (fractions of the parent), its pivot (a fraction of itself), its anchored position (offset of
// the pivot from the anchor point) and its size delta (size beyond the anchors' span).
class RectTransform {
public:
    explicit RectTransform(SceneObject& owner) : owner_(owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles{0, 0, 0}; // degrees; only z turns the drawing, x and y are kept for animation

    // The rectangle in this object's own space (origin at the pivot).
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    // Position of the pivot in the parent's space (origin at the parent's pivot).
    Vec2 LocalPosition() const;
    Affine2 LocalToParent() const;
    Affine2 LocalToWorld() const;
    // Corners in world (canvas) space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> WorldCorners() const;
    Vec2 WorldPosition() const { return LocalToWorld().Apply({0, 0}); }
    Vec2 WorldToLocal(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

    // Convenience setters used by scene builders.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void Stretch() { // fill the parent exactly
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    void SetSize(Vec2 size) { sizeDelta = size; }
    void SetLocalScale(float s) { localScale = {s, s, s}; }

    SceneObject& owner() const { return owner_; }

private:
    Rect ParentRect() const;
    SceneObject& owner_;
};

} // namespace sp
