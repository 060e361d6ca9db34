#pragma once

#include "platform/Component.h"

namespace sp {

// On the main menu: waits for the ads manager when shown; hides the banner when the menu goes.
class MainMenuAdController : public Component {
protected:
    void OnShown() override;
    void OnHidden() override;

private:
    FrameTask WaitForAds();
};

} // namespace sp
