#include "platform/input/EventSystem.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"

namespace sp {

namespace {

EventSystem* current = nullptr;

struct Hit {
    Graphic* graphic;
    bool clipped;
    Rect clip;
};

void Collect(SceneObject* o, std::vector<Hit>& out, bool clipped, Rect clip) {
    if (!o->activeSelf() || o->isPendingDestroy()) return;
    if (const RectMask* m = o->GetComponent<RectMask>(); m && m->isActiveAndEnabled()) {
        Rect r = m->WorldBounds();
        if (clipped) {
            float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
            float x1 = std::min(r.x + r.width, clip.x + clip.width),
                  y1 = std::min(r.y + r.height, clip.y + clip.height);
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clipped = true;
        clip = r;
    }
    for (auto& c : o->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget && g->isActiveAndEnabled())
            out.push_back({g, clipped, clip});
    for (size_t i = 0; i < o->childCount(); ++i)
        Collect(o->child(i), out, clipped, clip);
}

// The nearest enabled handler of a kind on the object or above it.
Component* FindHandler(SceneObject* o, bool (PointerHandler::*kind)() const) {
    for (; o; o = o->parent())
        for (auto& c : o->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->isActiveAndEnabled() && !c->isPendingDestroy() && (h->*kind)()) return c.get();
        }
    return nullptr;
}

PointerHandler* AsHandler(const Ref<Component>& c) {
    Component* p = c.get();
    return p && p->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(p) : nullptr;
}

} // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    current = this;
}

EventSystem::~EventSystem() {
    if (current == this) current = nullptr;
}

EventSystem* EventSystem::Current() {
    return current;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<Hit> hits;
    for (SceneObject* root : Canvas::RootsInDrawOrder(engine_))
        Collect(root, hits, false, {});
    Vec2 world = Canvas::ScreenToWorld(screen);
    std::vector<Graphic*> out;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (it->clipped && !it->clip.Contains(world)) continue;
        if (it->graphic->HitTest(world)) out.push_back(it->graphic);
    }
    return out;
}

Graphic* EventSystem::Raycast(Vec2 screen) const {
    auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

bool EventSystem::IsPressed(int pointerId) const {
    return pointers_.contains(pointerId);
}

PointerEventData EventSystem::MakeEvent(int id, const Pointer& p, Vec2 screen) const {
    PointerEventData e;
    e.pointerId = id;
    e.screenPosition = screen;
    e.position = Canvas::ScreenToWorld(screen);
    e.pressPosition = Canvas::ScreenToWorld(p.pressScreen);
    e.delta = e.position - Canvas::ScreenToWorld(p.lastScreen);
    e.dragging = p.dragging;
    return e;
}

void EventSystem::PointerDown(int id, Vec2 screen) {
    if (pointers_.contains(id)) PointerUp(id, screen);
    Pointer p;
    p.pressScreen = p.lastScreen = screen;
    if (Graphic* g = Raycast(screen)) {
        p.pressTarget = Ref<Component>(g);
        p.press = Ref<Component>(FindHandler(&g->object(), &PointerHandler::HandlesPress));
        p.drag = Ref<Component>(FindHandler(&g->object(), &PointerHandler::HandlesDrag));
    }
    pointers_[id] = p;
    if (PointerHandler* h = AsHandler(p.press)) h->OnPointerDown(MakeEvent(id, p, screen));
}

void EventSystem::PointerMove(int id, Vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    if (PointerHandler* h = AsHandler(p.press)) h->OnPointerMove(MakeEvent(id, p, screen));
    if (!p.dragging && p.drag) {
        Vec2 moved = Canvas::ScreenToWorld(screen) - Canvas::ScreenToWorld(p.pressScreen);
        if (moved.Length() >= dragThreshold) {
            p.dragging = true;
            if (PointerHandler* d = AsHandler(p.drag)) d->OnBeginDrag(MakeEvent(id, p, screen));
            if (p.press.get() != p.drag.get()) {
                // a drag taken by another handler ends the press without a click
                if (PointerHandler* h = AsHandler(p.press)) h->OnPointerUp(MakeEvent(id, p, screen));
                p.press = nullptr;
            }
        }
    }
    if (p.dragging)
        if (PointerHandler* d = AsHandler(p.drag)) d->OnDrag(MakeEvent(id, p, screen));
    p.lastScreen = screen;
}

void EventSystem::PointerUp(int id, Vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    PointerEventData e = MakeEvent(id, p, screen);
    if (PointerHandler* h = AsHandler(p.press)) {
        h->OnPointerUp(e);
        Graphic* g = Raycast(screen);
        Component* releasedOver = g ? FindHandler(&g->object(), &PointerHandler::HandlesPress) : nullptr;
        if (!p.dragging && releasedOver == p.press.get())
            if (PointerHandler* again = AsHandler(p.press)) again->OnPointerClick(e);
    }
    if (p.dragging)
        if (PointerHandler* d = AsHandler(p.drag)) d->OnEndDrag(e);
}

void EventSystem::Scroll(Vec2 screen, float steps) {
    Graphic* g = Raycast(screen);
    if (!g) return;
    if (auto* h = dynamic_cast<PointerHandler*>(FindHandler(&g->object(), &PointerHandler::HandlesScroll))) {
        PointerEventData e;
        e.screenPosition = screen;
        e.position = e.pressPosition = Canvas::ScreenToWorld(screen);
        e.scrollDelta = steps;
        h->OnScroll(e);
    }
}

void EventSystem::CancelAll() {
    auto all = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, p] : all) {
        PointerEventData e = MakeEvent(id, p, p.lastScreen);
        if (PointerHandler* h = AsHandler(p.press)) h->OnPointerUp(e);
        if (p.dragging)
            if (PointerHandler* d = AsHandler(p.drag)) d->OnEndDrag(e);
    }
}

} // namespace sp
