#pragma once

#include "platform/SceneObject.h"

namespace sp {

// Opens the popup that counts down to the day's end, when the cards expire.
class CardExpireButton : public Component {
public:
    void OnClick(); // bound to its button in the scene
};

} // namespace sp
