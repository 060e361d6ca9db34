#include "platform/ui/Image.h"

#include "platform/render/SpriteLibrary.h"
#include "platform/ui/ScratchSurface.h"

namespace sp {

const Sprite* Image::GetSprite() const {
    return sprite.empty() ? nullptr : SpriteLibrary::Get(sprite);
}

void Image::SetNativeSize() {
    if (const Sprite* s = GetSprite()) rect().sizeDelta = s->Size();
}

Rect Image::DrawRect() const {
    Rect r = rect().GetRect();
    const Sprite* s = preserveAspect ? GetSprite() : nullptr;
    if (!s || s->bitmap.empty() || r.width <= 0 || r.height <= 0) return r;
    float aspect = static_cast<float>(s->bitmap.width()) / s->bitmap.height();
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * rect().pivot.x, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * rect().pivot.y, r.width, h};
}

bool Image::IsRaycastLocationValid(Vec2 world) const {
    if (alphaHitTestMinimumThreshold <= 0) return true;
    Vec2 local = rect().WorldToLocal(world);
    Rect r = DrawRect();
    if (!r.Contains(local) || r.width <= 0 || r.height <= 0) return false;
    float u = (local.x - r.x) / r.width, v = (local.y - r.y) / r.height;
    if (type == Type::Filled && fillAmount < 1) {
        // the unfilled part shows nothing, so it catches nothing either
        float f = Clamp01(fillAmount);
        switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 0 ? u > f : u < 1 - f) return false;
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 0 ? v > f : v < 1 - f) return false;
            break;
        case FillMethod::Radial360:
            break;
        }
    }
    const Sprite* s = GetSprite();
    float alpha = s ? s->bitmap.AlphaAt(u, v) : 1.0f;
    return alpha >= alphaHitTestMinimumThreshold;
}

} // namespace sp
