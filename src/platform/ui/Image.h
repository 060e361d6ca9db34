#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace sp {

class ScratchSurface;
struct Sprite;

// A picture, optionally filled only in part (progress bars, radial timers). Without a sprite it
// draws a plain rectangle of its colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite; // name of the picture in the sprite library; empty draws a plain rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin =
        0; // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    float fillAmount = 1.0f; // 0..1, used when type is Filled
    bool preserveAspect = false;
    float alphaHitTestMinimumThreshold = 0.0f;
    float borderScale = 1.0f; // sliced: the borders' size, times the sprite's own
    // Set by a scratch surface that uses this picture as its cover: the erased parts are not drawn.
    Ref<ScratchSurface> scratchCover;

    void SetSprite(std::string name) { sprite = std::move(name); }
    const Sprite* GetSprite() const;
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();
    // The part of the rectangle that the picture covers (preserveAspect shrinks it), local space.
    Rect DrawRect() const;

    bool IsRaycastLocationValid(Vec2 world) const override;
};

} // namespace sp
