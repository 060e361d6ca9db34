#include "platform/input/ScriptedInput.h"

#include "platform/input/EventSystem.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace sp {

void ScriptedInput::Press(double at, Vec2 p, int pointer) {
    steps_.emplace(at, Step{Kind::Press, p, pointer});
}

void ScriptedInput::Move(double at, Vec2 p, int pointer) {
    steps_.emplace(at, Step{Kind::Move, p, pointer});
}

void ScriptedInput::Release(double at, Vec2 p, int pointer) {
    steps_.emplace(at, Step{Kind::Release, p, pointer});
}

void ScriptedInput::Tap(double at, Vec2 p, double hold, int pointer) {
    Press(at, p, pointer);
    Release(at + hold, p, pointer);
}

void ScriptedInput::Drag(double at, const std::vector<Vec2>& path, double duration, int pointer) {
    if (path.empty()) return;
    Press(at, path.front(), pointer);
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i)
        length += (path[i] - path[i - 1]).Length();
    int moves = std::max(1, static_cast<int>(std::ceil(duration * 60)));
    size_t seg = 1;
    float walked = 0; // length of the segments before seg
    for (int k = 1; k <= moves; ++k) {
        float target = length * k / moves;
        while (seg + 1 < path.size() && walked + (path[seg] - path[seg - 1]).Length() < target) {
            walked += (path[seg] - path[seg - 1]).Length();
            ++seg;
        }
        Vec2 p = path.back();
        if (seg < path.size()) {
            float segLen = (path[seg] - path[seg - 1]).Length();
            float t = segLen > 0 ? Clamp01((target - walked) / segLen) : 1.0f;
            p = Vec2::Lerp(path[seg - 1], path[seg], t);
        }
        Move(at + duration * k / moves, p, pointer);
    }
    Release(at + duration, path.back(), pointer);
}

void ScriptedInput::Update(double now) {
    while (!steps_.empty() && steps_.begin()->first <= now + 1e-9) {
        Step s = steps_.begin()->second;
        steps_.erase(steps_.begin());
        Vec2 screen = Canvas::WorldToScreen(s.position);
        switch (s.kind) {
        case Kind::Press:
            events_.PointerDown(s.pointer, screen);
            break;
        case Kind::Move:
            events_.PointerMove(s.pointer, screen);
            break;
        case Kind::Release:
            events_.PointerUp(s.pointer, screen);
            break;
        }
    }
}

} // namespace sp
