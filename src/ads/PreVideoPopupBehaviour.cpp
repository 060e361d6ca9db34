#include "ads/PreVideoPopupBehaviour.h"

#include "platform/ui/Button.h"

namespace sp {

void PreVideoPopupBehaviour::OnShown() {
    DelayEnableButton(yesAction.get());
    DelayEnableButton(noAction.get());
}

void PreVideoPopupBehaviour::CleanUp() {
    if (Button* b = yesAction.get()) b->onClick.RemoveAllListeners();
    if (Button* b = noAction.get()) b->onClick.RemoveAllListeners();
}

} // namespace sp
