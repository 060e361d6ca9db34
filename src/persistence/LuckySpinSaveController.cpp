#include "persistence/LuckySpinSaveController.h"

namespace sp {

void LuckySpinSaveController::Discover() {
    CheckAndPerformGeneralReset(*config, true);
    InitRewardList(static_cast<int>(config->luckySpinRewards.size()));
}

void LuckySpinSaveController::ForceGeneralReset(const Config&, bool) {
    // nothing resets daily
}

} // namespace sp
