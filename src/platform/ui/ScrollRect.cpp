#include "platform/ui/ScrollRect.h"

#include "platform/Engine.h"

#include <cmath>

namespace sp {

namespace {
Rect Bounds(const SceneObject& o, const SceneObject& space) {
    auto corners = o.rect().WorldCorners();
    Affine2 worldToSpace = space.rect().LocalToWorld().Inverse();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 w : corners) {
        Vec2 p = worldToSpace.Apply(w);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A rectangle's start and length on one axis.
float Start(const Rect& r, bool vertical) {
    return vertical ? r.y : r.x;
}
float Length(const Rect& r, bool vertical) {
    return vertical ? r.height : r.width;
}

// Where the content c stands in the view v on one axis, 0..1 from the bottom (left); with nothing
// hidden, the top (left).
float NormalizedPosition(const Rect& c, const Rect& v, bool vertical) {
    float hidden = Length(c, vertical) - Length(v, vertical);
    if (hidden <= 0) return vertical ? 1 : 0;
    return Clamp01((Start(v, vertical) - Start(c, vertical)) / hidden);
}
} // namespace

SceneObject* ScrollRect::View() const {
    return viewport ? viewport.get() : &object();
}

void ScrollRect::OnCreated() {
    SetUpdating(true);
    if (verticalScrollbar) verticalScrollbar->onValueChanged.AddListener(this, &ScrollRect::OnVerticalBar);
    if (horizontalScrollbar)
        horizontalScrollbar->onValueChanged.AddListener(this, &ScrollRect::OnHorizontalBar);
    if (content) prevContent_ = content->rect().anchoredPosition;
}

void ScrollRect::OnDestroyed() {
    if (verticalScrollbar) verticalScrollbar->onValueChanged.RemoveListener(this, &ScrollRect::OnVerticalBar);
    if (horizontalScrollbar)
        horizontalScrollbar->onValueChanged.RemoveListener(this, &ScrollRect::OnHorizontalBar);
}

Rect ScrollRect::ContentBounds() const {
    return content ? Bounds(*content, *View()) : Rect{};
}

Rect ScrollRect::ViewBounds() const {
    return View()->rect().GetRect();
}

Vec2 ScrollRect::ClampOffset(Vec2 delta) const {
    if (movementType != MovementType::Clamped || !content) return {0, 0};
    Rect c = ContentBounds(), v = ViewBounds();
    c.x += delta.x;
    c.y += delta.y;
    Vec2 off{0, 0};
    if (horizontal) {
        if (c.width <= v.width)
            off.x = v.x - c.x; // small content sits at the left
        else if (c.x > v.x)
            off.x = v.x - c.x;
        else if (c.x + c.width < v.x + v.width)
            off.x = v.x + v.width - (c.x + c.width);
    }
    if (vertical) {
        float cTop = c.y + c.height, vTop = v.y + v.height;
        if (c.height <= v.height)
            off.y = vTop - cTop; // small content sits at the top
        else if (cTop < vTop)
            off.y = vTop - cTop;
        else if (c.y > v.y)
            off.y = v.y - c.y;
    }
    return off;
}

void ScrollRect::Move(Vec2 delta) {
    if (!content) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    delta = delta + ClampOffset(delta);
    // content space and view space share the scale of the parent: convert by the content's
    // parent transform
    SceneObject* parent = content->parent();
    Affine2 viewToWorld = View()->rect().LocalToWorld();
    Vec2 world0 = viewToWorld.Apply({0, 0});
    Vec2 world1 = viewToWorld.Apply(delta);
    Vec2 local = parent ? parent->rect().WorldToLocal(world1) - parent->rect().WorldToLocal(world0) : delta;
    content->rect().anchoredPosition = content->rect().anchoredPosition + local;
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedPosition(ContentBounds(), ViewBounds(), true);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedPosition(ContentBounds(), ViewBounds(), false);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    SetNormalizedPosition(t, true);
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
    SetNormalizedPosition(t, false);
}

void ScrollRect::SetNormalizedPosition(float t, bool onVertical) {
    Rect c = ContentBounds(), v = ViewBounds();
    float hidden = Length(c, onVertical) - Length(v, onVertical);
    if (hidden <= 0) return;
    float target = Start(v, onVertical) - Clamp01(t) * hidden; // content's bottom (left)
    float step = target - Start(c, onVertical);
    // moved on that axis even where dragging it is off
    bool& allowed = onVertical ? vertical : horizontal;
    bool was = allowed;
    allowed = true;
    Move(onVertical ? Vec2{0, step} : Vec2{step, 0});
    allowed = was;
    UpdateScrollbars();
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    dragging_ = true;
    velocity = {0, 0};
    lastPosition_ = View()->rect().WorldToLocal(e.pressPosition); // the content follows from the press on
    OnDrag(e);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    Vec2 p = View()->rect().WorldToLocal(e.position);
    Move(p - lastPosition_);
    lastPosition_ = p;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    Vec2 d =
        vertical ? Vec2{0, -e.scrollDelta * scrollSensitivity} : Vec2{e.scrollDelta * scrollSensitivity, 0};
    velocity = {0, 0};
    Move(d);
}

void ScrollRect::OnUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    if (!dragging_) {
        Vec2 off = ClampOffset({0, 0});
        if (off.x != 0 || off.y != 0) {
            Move({0, 0}); // settle inside the limits (content resized, for example)
            velocity = {0, 0};
        } else if (inertia && dt > 0 && (velocity.x != 0 || velocity.y != 0)) {
            Vec2 before = content->rect().anchoredPosition;
            Move(velocity * dt);
            if (content->rect().anchoredPosition == before) velocity = {0, 0};
            velocity = velocity * std::pow(decelerationRate, dt);
            if (velocity.Length() < 1) velocity = {0, 0};
        } else if (!inertia) {
            velocity = {0, 0};
        }
    } else if (dt > 0) {
        // follow the drag's speed, smoothed, for the glide after it
        Vec2 moved = content->rect().anchoredPosition - prevContent_;
        Vec2 now = moved / dt;
        velocity = Vec2::Lerp(velocity, now, std::min(1.0f, dt * 10));
    }
    if (content->rect().anchoredPosition != prevContent_)
        onValueChanged.Invoke(content->rect().anchoredPosition);
    prevContent_ = content->rect().anchoredPosition;
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    Rect c = ContentBounds(), v = ViewBounds();
    if (Scrollbar* s = verticalScrollbar.get()) {
        s->SetSize(c.height > 0 ? Clamp01(v.height / c.height) : 1);
        s->SetValueWithoutNotify(NormalizedPosition(c, v, true));
    }
    if (Scrollbar* s = horizontalScrollbar.get()) {
        s->SetSize(c.width > 0 ? Clamp01(v.width / c.width) : 1);
        s->SetValueWithoutNotify(NormalizedPosition(c, v, false));
    }
}

} // namespace sp
