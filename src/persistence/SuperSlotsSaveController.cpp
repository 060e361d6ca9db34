#include "persistence/SuperSlotsSaveController.h"

#include "persistence/SaveObject.h"

namespace sp {

void SuperSlotsSaveController::Load(const Config& c, SaveObject& saveObject) {
    save = &saveObject.ssl;
    MarkLoaded(c);
}

void SuperSlotsSaveController::Discover() {
    CheckAndPerformGeneralReset(*config, true);
    DrawJackpot();
    InitRewardList(static_cast<int>(config->superSlotsRewards.size()));
}

void SuperSlotsSaveController::ForceGeneralReset(const Config&, bool) {
    // nothing resets daily
}

} // namespace sp
