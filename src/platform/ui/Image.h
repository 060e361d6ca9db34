#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace sp {

// A picture, optionally filled only in part (progress bars, radial timers).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite; // name of the picture in the sprite atlas; empty draws a plain rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin =
        0; // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    float fillAmount = 1.0f; // 0..1, used when type is Filled
    bool preserveAspect = false;
    float alphaHitTestMinimumThreshold = 0.0f;
};

} // namespace sp
