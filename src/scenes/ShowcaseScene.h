#pragma once

#include "platform/Engine.h"

namespace sp::scenes {

// The interface showcase ("scratchpot --scene showcase"): rich text with icons, filled images, a
// scrollable list, buttons, particles and a half-scratched card. The screenshot test draws it.
constexpr int ShowcaseSceneIndex = 100;
void RegisterShowcaseScene(Engine& engine);
void BuildShowcase(Engine& engine);

} // namespace sp::scenes
