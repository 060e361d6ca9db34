#include "platform/ui/LayoutGroup.h"

namespace sp {

void LayoutGroup::Rebuild() {
    SceneObject& o = object();
    bool vertical = axis == Axis::Vertical;
    float length = vertical ? paddingTop : paddingLeft;
    std::vector<SceneObject*> kids;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i)->activeSelf()) kids.push_back(o.child(i));
    // sizes first (they may depend on the group's own size when stretched)
    Rect own = o.rect().GetRect();
    float cross = vertical ? own.width - paddingLeft - paddingRight : own.height - paddingTop - paddingBottom;
    float total = length;
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform& rt = kids[i]->rect();
        rt.anchorMin = rt.anchorMax = {0, 1};
        if (stretchChildren) (vertical ? rt.sizeDelta.x : rt.sizeDelta.y) = cross;
        total += (vertical ? rt.sizeDelta.y : rt.sizeDelta.x) + (i ? spacing : 0);
    }
    total += vertical ? paddingBottom : paddingRight;
    if (fitContent) {
        RectTransform& self = o.rect();
        if (vertical && self.anchorMin.y == self.anchorMax.y) self.sizeDelta.y = total;
        if (!vertical && self.anchorMin.x == self.anchorMax.x) self.sizeDelta.x = total;
        own = self.GetRect();
        cross = vertical ? own.width - paddingLeft - paddingRight : own.height - paddingTop - paddingBottom;
    }
    float f = childAlignment == Align::Start ? 0 : (childAlignment == Align::Center ? 0.5f : 1.0f);
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform& rt = kids[i]->rect();
        Vec2 size = rt.sizeDelta;
        if (i) length += spacing;
        // anchors at the parent's top-left corner: x grows right, y grows up (so down is negative)
        if (vertical) {
            float x = paddingLeft + (cross - size.x) * f + size.x * rt.pivot.x;
            float y = -(length + size.y * (1 - rt.pivot.y));
            rt.anchoredPosition = {x, y};
            length += size.y;
        } else {
            float x = length + size.x * rt.pivot.x;
            float y = -(paddingTop + (cross - size.y) * f + size.y * (1 - rt.pivot.y));
            rt.anchoredPosition = {x, y};
            length += size.x;
        }
    }
}

} // namespace sp
