#pragma once

#include "cards/BasicScratchCard.h"

namespace sp::scenes {

// The basic scratch card template: 720 x 960 units, six symbol cells under a silver cover, the
// reward under a gold one, the exterior winning symbol, the lock with its video offer, the
// scratching hints and the shine. A fresh copy under the parent.
BasicScratchCard* BuildBasicCard(SceneObject* parent);

// The card's size in canvas units.
inline constexpr Vec2 BasicCardSize{720, 960};

} // namespace sp::scenes
