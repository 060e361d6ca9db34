#include "ui/DevelopPopupBehaviour.h"

#include "platform/ui/Button.h"

namespace sp {

void DevelopPopupBehaviour::CleanUp() {
    if (Button* b = okAction.get()) b->onClick.RemoveAllListeners();
}

} // namespace sp
