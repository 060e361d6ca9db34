#pragma once

#include "platform/render/Bitmap.h"

#include <string>

namespace sp {

// A named picture: its pixels, its nine-slice borders and how many of its pixels make one
// canvas unit (1 for art drawn at the reference resolution).
struct Sprite {
    std::string name;
    Bitmap bitmap;
    int border[4] = {0, 0, 0, 0}; // left, bottom, right, top, in pixels; used by sliced images
    float pixelsPerUnit = 1.0f;
    unsigned id = 0; // unique per sprite made, so caches can tell pictures apart

    bool HasBorder() const { return border[0] || border[1] || border[2] || border[3]; }
    Vec2 Size() const { return {bitmap.width() / pixelsPerUnit, bitmap.height() / pixelsPerUnit}; }
};

} // namespace sp
