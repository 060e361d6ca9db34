#pragma once

#include "platform/SceneObject.h"

namespace sp {

// Marks the part of a card whose scratching decides the card.
class BasicScratchProgress : public Component {};

} // namespace sp
