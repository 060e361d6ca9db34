#pragma once

#include "platform/SceneObject.h"

namespace sp {

// Places the active children of its object in a grid of equal cells, row by row from the top
// left, the whole grid centred in the object's rectangle (a card's symbol cells, for example).
class GridLayout : public Component {
public:
    Vec2 cellSize{200, 200};
    Vec2 spacing{10, 10};
    int columns = 3;

    void Rebuild();

protected:
    void OnCreated() override {
        SetUpdating(true);
        Rebuild();
    }
    void OnUpdate() override { Rebuild(); }
};

} // namespace sp
