#pragma once

#include "ui/BasePopup.h"

namespace sp {

// A yes/no question about the device's location; no operation of the game opens it.
class LocationPermissionPopup : public BasePopup {
public:
    Ref<Button> yesAction;
    Ref<Button> noAction;

    void CleanUp() override;

protected:
    void OnShown() override;
};

} // namespace sp
