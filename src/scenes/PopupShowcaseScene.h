#pragma once

#include "platform/Engine.h"

namespace sp::scenes {

// The popups on a mock main screen ("scratchpot --scene popups"): a row of buttons opens each
// popup. The scenes "popup-victory", "popup-double", "popup-message", "popup-question",
// "popup-timer", "popup-wait", "popup-video", "popup-stack" and "popup-offline" open one at once,
// for screenshots.
constexpr int PopupShowcaseSceneIndex = 110;
void RegisterPopupScenes(Engine& engine);

} // namespace sp::scenes
