#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sp {

// Blocks the main screen with a popup while the game is not fully online: the start-up has
// finished, the device has a network, the server time is valid and the offerwall is initialised
// (for now: the setting "/offerwall/assumeInitialized"). Survives scene loads and
// acts only while the main screen is the active scene.
class NoInternetListener : public Component {
public:
    Ref<SceneObject> blockingPopupRef; // the blocking popup, set by the scene
    bool hasInternet = true;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    // Stands in for the offerwall manager's "Initialized" state until that manager exists: only
    // the setting "/offerwall/assumeInitialized" (read when the listener is made) makes it count.
    bool offerwallInitialized_ = false;
};

} // namespace sp
