#include "persistence/SuperSpinSaveController.h"

#include "economy/InventoryManager.h"

namespace sp {

void SuperSpinSaveController::Discover() {
    CheckAndPerformGeneralReset(*config, true);
    InitRewardList(static_cast<int>(config->superSpinRewards.size()));
}

void SuperSpinSaveController::ForceGeneralReset(const Config& c, bool) {
    InventoryManager::instance()->SetCount(Currency::LuckySpin, c.general.freeSpins); // a set, not an add
}

} // namespace sp
