#pragma once

#include "platform/Math.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Canvas.h"

#include <vector>

namespace sp::test {

// One finger on the screen, placed in canvas positions and handed to the event system as the
// screen pixels under them.
struct Pointer {
    EventSystem& events;
    int id = 0;

    void Down(Vec2 world) { events.PointerDown(id, Canvas::WorldToScreen(world)); }
    void Move(Vec2 world) { events.PointerMove(id, Canvas::WorldToScreen(world)); }
    void Up(Vec2 world) { events.PointerUp(id, Canvas::WorldToScreen(world)); }
    // Down and up at one place.
    void Tap(Vec2 world) {
        Down(world);
        Up(world);
    }
    // Down at the first point, a move to every point (the first too), up at the last.
    void Stroke(const std::vector<Vec2>& points) {
        Down(points.front());
        for (Vec2 p : points)
            Move(p);
        Up(points.back());
    }
    // Down at from, moves in `steps` equal steps ending at to, up at to.
    void Drag(Vec2 from, Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i)
            Move(Vec2::Lerp(from, to, i / static_cast<float>(steps)));
        Up(to);
    }
};

} // namespace sp::test
