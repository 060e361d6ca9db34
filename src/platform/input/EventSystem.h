#pragma once

#include "platform/Object.h"
#include "platform/input/PointerHandler.h"

#include <map>
#include <vector>

namespace sp {

class Component;
class Engine;
class Graphic;
class SceneObject;

// Routes the pointers (mouse, fingers, scripted input) to the interface: each press goes to the
// topmost graphic under the pointer that catches the pointer (raycastTarget; an image's alpha
// hit-test threshold is respected; clipping masks cut the area), then to the nearest handler on
// that object or above it. Pointers are addressed in screen pixels.
class EventSystem {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the running engine, or null.
    static EventSystem* Current();

    void PointerDown(int pointerId, Vec2 screen);
    void PointerMove(int pointerId, Vec2 screen);
    void PointerUp(int pointerId, Vec2 screen);
    void Scroll(Vec2 screen, float steps);
    // Lets go of every pointer (focus lost, scene changed) without clicks.
    void CancelAll();

    // The topmost graphic that catches the pointer at a screen point, or null.
    Graphic* Raycast(Vec2 screen) const;
    // Every graphic that catches it there, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screen) const;
    bool IsPressed(int pointerId) const;

    float dragThreshold = 10.0f; // canvas units a press may move before it becomes a drag

private:
    struct Pointer {
        Vec2 pressScreen, lastScreen;
        Ref<Component> press, drag, pressTarget;
        bool dragging = false;
    };
    PointerEventData MakeEvent(int id, const Pointer& p, Vec2 screen) const;
    Engine& engine_;
    std::map<int, Pointer> pointers_;
};

} // namespace sp
