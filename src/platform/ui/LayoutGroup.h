#pragma once

#include "platform/SceneObject.h"

namespace sp {

// Lines up the active children of its object, top to bottom (Vertical) or left to right
// (Horizontal), with padding and spacing; every frame, so that added and removed children move
// into place. Children keep their own sizes unless the group stretches them across; with
// fitContent the group's own rectangle grows to hold them (a list's content, for example).
class LayoutGroup : public Component {
public:
    enum class Axis { Vertical, Horizontal };
    enum class Align { Start, Center, End }; // across the axis

    Axis axis = Axis::Vertical;
    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Align childAlignment = Align::Center;
    bool stretchChildren = false; // children take the full width (vertical) or height
    bool fitContent = false;

    void Rebuild();

protected:
    void OnCreated() override {
        SetUpdating(true);
        Rebuild();
    }
    void OnUpdate() override { Rebuild(); }
};

} // namespace sp
