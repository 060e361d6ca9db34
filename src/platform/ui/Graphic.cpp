#include "platform/ui/Graphic.h"

namespace sp {

bool Graphic::IsRaycastLocationValid(Vec2) const {
    return true;
}

bool Graphic::HitTest(Vec2 world) const {
    const RectTransform& rt = rect();
    Vec2 local = rt.WorldToLocal(world);
    return rt.GetRect().Contains(local) && IsRaycastLocationValid(world);
}

} // namespace sp
