#include "persistence/SuperSlotsSaveController.h"

namespace sp {

void SuperSlotsSaveController::Discover() {
    CheckAndPerformGeneralReset(*config, true);
    DrawJackpot();
    InitRewardList(static_cast<int>(config->superSlotsRewards.size()));
}

void SuperSlotsSaveController::ForceGeneralReset(const Config&, bool) {
    // nothing resets daily
}

} // namespace sp
