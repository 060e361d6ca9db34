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
    record().jackpot = GetRandomValue(10000000, 20000000, 500);
    InitRewardList(static_cast<int>(config->luckySlotsRewards.size()));
}

void LuckySlotsSaveController::ForceGeneralReset(const Config& c, bool) {
    InventoryManager::instance()->SetCount(Currency::LuckySlots, c.general.freeSlots);
}

void LuckySlotsSaveController::UpdateJackpotRandomly() {
    record().jackpot += GetRandomValue(10000, 90000, 500);
    if (record().jackpot > 29999999) record().jackpot = GetRandomValue(1000000, 10000000, 500);
}

} // namespace sp
