#include "persistence/LuckySlotsSaveController.h"

#include "economy/InventoryManager.h"
#include "persistence/SaveObject.h"

namespace sp {

void LuckySlotsSaveController::Load(const Config& c, SaveObject& saveObject) {
    save = &saveObject.lsl;
    MarkLoaded(c);
}

void LuckySlotsSaveController::Discover() {
    CheckAndPerformGeneralReset(*config, true);
    DrawJackpot();
    InitRewardList(static_cast<int>(config->luckySlotsRewards.size()));
}

void LuckySlotsSaveController::ForceGeneralReset(const Config& c, bool) {
    InventoryManager::instance()->SetCount(Currency::LuckySlots, c.general.freeSlots);
}

} // namespace sp
