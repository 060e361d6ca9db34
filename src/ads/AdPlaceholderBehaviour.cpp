#include "ads/AdPlaceholderBehaviour.h"

#include "platform/ui/Button.h"

namespace sp {

void AdPlaceholderBehaviour::OnShown() {
    DelayEnableButton(finishAction.get());
    DelayEnableButton(closeEarlyAction.get());
}

void AdPlaceholderBehaviour::CleanUp() {
    if (Button* b = finishAction.get()) b->onClick.RemoveAllListeners();
    if (Button* b = closeEarlyAction.get()) b->onClick.RemoveAllListeners();
}

} // namespace sp
