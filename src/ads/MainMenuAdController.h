#pragma once

#include "platform/Component.h"

namespace sp {

// On the main menu: hides the banner when the menu goes.
class MainMenuAdController : public Component {
protected:
    void OnHidden() override;
};

} // namespace sp
