#pragma once

#include "platform/Math.h"

namespace sp {

class SceneObject;

// What a pointer event tells its handler. Positions are in canvas space.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;      // now
    Vec2 pressPosition; // where the press began
    Vec2 delta;         // since the previous event of this pointer
    Vec2 screenPosition;
    float scrollDelta = 0; // wheel steps, positive away from the user
    bool dragging = false;
};

// Receives pointer events. A component that derives from it gets the events of the pointer over
// its object or any of its children (the nearest such handler takes them):
//   press: OnPointerDown, then OnPointerMove for every move while held, OnPointerUp, and
//          OnPointerClick when released over the same handler without a drag in between
//   drag:  OnBeginDrag once the pointer has moved past the drag threshold, OnDrag, OnEndDrag
//   scroll: OnScroll for the wheel
// Disabled or hidden components are passed over, as if they were not there.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerMove(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
};

} // namespace sp
