#include "persistence/LuckySlotsSaveController.h"

#include "economy/InventoryManager.h"

namespace sp {

void LuckySlotsSaveController::Discover() {
    CheckAndPerformGeneralReset(*config, true);
    DrawJackpot();
    InitRewardList(static_cast<int>(config->luckySlotsRewards.size()));
}

void LuckySlotsSaveController::ForceGeneralReset(const Config& c, bool) {
    InventoryManager::instance()->SetCount(Currency::LuckySlots, c.general.freeSlots);
}

} // namespace sp
