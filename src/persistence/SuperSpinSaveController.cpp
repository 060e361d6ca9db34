#include "persistence/SuperSpinSaveController.h"

#include "economy/InventoryManager.h"
#include "persistence/SaveObject.h"

namespace sp {

void SuperSpinSaveController::Load(const Config& c, SaveObject& saveObject) {
    save = &saveObject.ssp;
    MarkLoaded(c);
}

void SuperSpinSaveController::Discover() {
    CheckAndPerformGeneralReset(*config, true);
    InitRewardList(static_cast<int>(config->superSpinRewards.size()));
}

void SuperSpinSaveController::ForceGeneralReset(const Config& c, bool) {
    InventoryManager::instance()->SetCount(Currency::LuckySpin, c.general.freeSpins); // a set, not an add
}

} // namespace sp
