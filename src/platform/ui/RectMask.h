#pragma once

#include "platform/SceneObject.h"

namespace sp {

// Clips everything under its object to its rectangle, for drawing and for the pointer (the
// viewport of a scroll view). The clip is the rectangle's bounding box on the screen.
class RectMask : public Component {
public:
    // The rectangle's bounds in canvas space.
    Rect WorldBounds() const {
        auto c = rect().WorldCorners();
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (auto& p : c) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace sp
