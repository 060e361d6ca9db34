#pragma once

#include "platform/Math.h"

#include <map>
#include <vector>

namespace sp {

class EventSystem;

// Pointer input from a script instead of a person: presses, moves and releases at given game
// times, at positions in canvas space. Headless play and tests drive the interface with it;
// Update runs every step that is due (the engine's input hook calls it once a frame).
class ScriptedInput {
public:
    explicit ScriptedInput(EventSystem& events) : events_(events) {}

    void Press(double at, Vec2 position, int pointer = 0);
    void Move(double at, Vec2 position, int pointer = 0);
    void Release(double at, Vec2 position, int pointer = 0);
    // Press and release at one place, hold seconds apart.
    void Tap(double at, Vec2 position, double hold = 0.05, int pointer = 0);
    // Press at the first point, move along the path (60 moves a second, evenly along its length)
    // and release at the last point, duration seconds later.
    void Drag(double at, const std::vector<Vec2>& path, double duration, int pointer = 0);

    void Update(double gameTime);
    bool idle() const { return steps_.empty(); }
    size_t pending() const { return steps_.size(); }
    void Clear() { steps_.clear(); }

private:
    enum class Kind { Press, Move, Release };
    struct Step {
        Kind kind;
        Vec2 position;
        int pointer;
    };
    EventSystem& events_;
    std::multimap<double, Step> steps_; // equal times keep the order they were added in
};

} // namespace sp
