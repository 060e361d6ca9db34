#include "ui/GenericPopupBehavior.h"

#include "platform/ui/Button.h"

namespace sp {

void GenericPopupBehavior::OnShown() {
    DelayEnableButton(yesAction.get());
    DelayEnableButton(noAction.get());
}

void GenericPopupBehavior::CleanUp() {
    if (Button* b = yesAction.get()) b->onClick.RemoveAllListeners();
    if (Button* b = noAction.get()) b->onClick.RemoveAllListeners();
}

} // namespace sp
