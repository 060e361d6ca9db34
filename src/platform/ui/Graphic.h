#pragma once

#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace sp {

// Something drawn: a colour (with alpha) and whether it catches the pointer. A plain Graphic
// draws nothing and still catches the pointer: an invisible hit area.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White(); // multiplies the colour when drawn (a button's state)

    // Whether a point (canvas space) inside this graphic's rectangle catches the pointer;
    // pictures refine it by their alpha hit-test threshold.
    virtual bool IsRaycastLocationValid(Vec2 world) const;
    // The point is inside the rectangle and valid.
    bool HitTest(Vec2 world) const;
    // Fades without changing the colour.
    void SetAlpha(float alpha) { color.a = alpha; }
};

} // namespace sp
