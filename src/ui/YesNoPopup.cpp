#include "ui/YesNoPopup.h"

#include "platform/ui/Button.h"

namespace sp {

void YesNoPopup::OnShown() {
    DelayEnableButton(yesAction.get());
    DelayEnableButton(noAction.get());
}

void YesNoPopup::CleanUp() {
    if (Button* b = yesAction.get()) b->onClick.RemoveAllListeners();
    if (Button* b = noAction.get()) b->onClick.RemoveAllListeners();
}

} // namespace sp
