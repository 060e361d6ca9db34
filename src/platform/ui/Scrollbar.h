#pragma once

#include "platform/input/PointerHandler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"

namespace sp {

// A scroll bar: a handle sliding along its track. value is 0..1 along the direction (for
// BottomToTop, 0 is the bottom), size is the handle's share of the track (0..1). Dragging or
// pressing the track moves the handle; the handle object is placed by its anchors.
class Scrollbar : public Component, public PointerHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::BottomToTop;
    Ref<SceneObject> handleRect;
    bool interactable = true;

    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    float size() const { return size_; }
    // Clamps to 0..1 and tells the listeners when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetSize(float s);
    void UpdateVisuals();

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    void OnCreated() override { UpdateVisuals(); }

private:
    bool Vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    float ValueAt(Vec2 world) const;
    float value_ = 0, size_ = 0.2f;
    float grab_ = 0; // where on the handle it was taken, as a value
};

} // namespace sp
