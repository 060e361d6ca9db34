#pragma once

#include "platform/input/PointerHandler.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiEvent.h"

namespace sp {

// A scroll view: content moved inside a viewport by dragging, the wheel or its scroll bars.
// Clamped views keep the content inside the viewport (content smaller than the viewport sits at
// its top, or left); after a drag the content glides on and slows down (inertia).
// Normalized positions are 0..1: vertical 0 is the bottom, 1 the top; horizontal 0 is the left.
class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<SceneObject> content;
    Ref<SceneObject> viewport; // default: this object
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 80.0f; // canvas units per wheel step
    Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
    Vec2 velocity{0, 0};

    UiEvent<Vec2> onValueChanged;

    float verticalNormalizedPosition() const;
    float horizontalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    void SetHorizontalNormalizedPosition(float v);
    void StopMovement() { velocity = {0, 0}; }
    bool isDragging() const { return dragging_; }

    // The content's bounds in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    SceneObject* View() const;
    // How far the content is outside where clamping allows (to add to its position).
    Vec2 ClampOffset(Vec2 delta) const;
    void Move(Vec2 delta); // content moved, in viewport units
    void UpdateScrollbars();
    // The content moved to the normalized position t on one axis (vertical or horizontal).
    void SetNormalizedPosition(float t, bool onVertical);
    void OnVerticalBar(float v) { SetVerticalNormalizedPosition(v); }
    void OnHorizontalBar(float v) { SetHorizontalNormalizedPosition(v); }
    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_, lastPosition_;
    Vec2 prevContent_;
};

} // namespace sp
