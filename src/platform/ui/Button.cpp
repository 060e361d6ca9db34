#include "platform/ui/Button.h"

namespace sp {

void Button::OnCreated() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    SetUpdating(true);
    ApplyTint();
}

void Button::OnShown() {
    ApplyTint();
}

void Button::OnHidden() {
    pressed_ = false;
    ApplyTint();
}

void Button::OnUpdate() {
    ApplyTint();
}

void Button::ApplyTint() {
    if (Graphic* g = targetGraphic.get())
        g->tint = !interactable ? disabledColor : (pressed_ ? pressedColor : normalColor);
}

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable) return;
    pressed_ = true;
    ApplyTint();
    onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    ApplyTint();
    onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable) onClick.Invoke();
}

} // namespace sp
