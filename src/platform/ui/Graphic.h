#pragma once

#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace sp {

// Something drawn: a colour (with alpha) and whether it catches the pointer.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

} // namespace sp
