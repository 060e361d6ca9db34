#pragma once

#include "platform/SceneObject.h"

namespace sp {

// The base of the small components that animate their own object.
class UiEffect : public Component {};

} // namespace sp
