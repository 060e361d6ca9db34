#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sp {

// Blocks the main screen with a popup while the game is not fully online: the start-up has
// finished, the device has a network and the server time is valid. Survives scene loads and
// acts only while the main screen is the active scene.
class NoInternetListener : public Component {
public:
    Ref<SceneObject> blockingPopupRef; // the blocking popup, set by the scene
    bool hasInternet = true;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
};

} // namespace sp
