#include "ui/SimplePopupBehaviour.h"

#include "platform/ui/Button.h"

namespace sp {

void SimplePopupBehaviour::CleanUp() {
    if (Button* b = okAction.get()) b->onClick.RemoveAllListeners();
}

} // namespace sp
