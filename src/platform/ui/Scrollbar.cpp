#include "platform/ui/Scrollbar.h"

namespace sp {

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = Clamp01(v);
    UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    SceneObject* h = handleRect.get();
    if (!h) return;
    float lo = value_ * (1 - size_), hi = lo + size_;
    if (Reversed()) {
        float l = 1 - hi;
        hi = 1 - lo;
        lo = l;
    }
    RectTransform& rt = h->rect();
    if (Vertical()) {
        rt.anchorMin = {0, lo};
        rt.anchorMax = {1, hi};
    } else {
        rt.anchorMin = {lo, 0};
        rt.anchorMax = {hi, 1};
    }
    rt.sizeDelta = {0, 0};
    rt.anchoredPosition = {0, 0};
}

float Scrollbar::ValueAt(Vec2 world) const {
    Vec2 local = rect().WorldToLocal(world);
    Rect r = rect().GetRect();
    float t = Vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                         : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    if (Reversed()) t = 1 - t;
    // the handle's middle follows the pointer
    float room = 1 - size_;
    return room > 0 ? (t - size_ / 2) / room : 0;
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    if (!interactable) return;
    float at = ValueAt(e.position);
    float lo = value_ * (1 - size_), hi = lo + size_;
    float t = at * (1 - size_) + size_ / 2;
    if (t >= lo && t <= hi) {
        grab_ = at - value_; // taken by the handle: keep the offset
    } else {
        grab_ = 0;
        SetValue(at);
    }
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (!interactable) return;
    SetValue(ValueAt(e.position) - grab_);
}

} // namespace sp
