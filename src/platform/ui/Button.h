#pragma once

#include "platform/input/PointerHandler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"

namespace sp {

// A pressable control. onPress fires when a pointer goes down on it, onRelease when that pointer
// lets go (or a drag elsewhere takes it over), onClick when it is released over the button.
// A button that is not interactable still catches the pointer (nothing under it reacts) but
// fires nothing, and its target graphic shows the disabled tint.
class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // tinted by the button's state; default: the graphic on its object
    Color normalColor = Color::White();
    Color pressedColor = Color(0.82f, 0.82f, 0.82f, 1.0f);
    Color disabledColor = Color(0.62f, 0.62f, 0.62f, 0.75f);

    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    bool isPressed() const { return pressed_; }
    // What a tap does, from code.
    void Click();

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;

protected:
    void OnCreated() override;
    void OnShown() override;
    void OnHidden() override;
    void OnUpdate() override;

private:
    void ApplyTint();
    bool pressed_ = false;
};

} // namespace sp
