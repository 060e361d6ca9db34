#pragma once

#include "platform/SceneObject.h"

namespace sp {

// Marks the outline of a card.
class CardBounds : public Component {};

} // namespace sp
