#include "persistence/AdjoeSaveController.h"

#include "persistence/SaveObject.h"

namespace sp {

void AdjoeSaveController::Load(const Config& c, SaveObject& saveObject) {
    save = &saveObject.aj;
    MarkLoaded(c);
}

} // namespace sp
