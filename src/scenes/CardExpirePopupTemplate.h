#pragma once

#include "platform/SceneObject.h"

namespace sp::scenes {

// The card-expiry popup template: the countdown to the day's end and an OK button.
SceneObject* BuildCardExpirePopup(SceneObject* parent);

} // namespace sp::scenes
