#include "ui/LocationPermissionPopup.h"

#include "platform/ui/Button.h"

namespace sp {

void LocationPermissionPopup::OnShown() {
    DelayEnableButton(yesAction.get());
    DelayEnableButton(noAction.get());
}

void LocationPermissionPopup::CleanUp() {
    if (Button* b = yesAction.get()) b->onClick.RemoveAllListeners();
    if (Button* b = noAction.get()) b->onClick.RemoveAllListeners();
}

} // namespace sp
