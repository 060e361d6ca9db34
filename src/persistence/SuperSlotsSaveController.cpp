#include "persistence/SuperSlotsSaveController.h"

#include "persistence/SaveObject.h"

namespace sp {

void SuperSlotsSaveController::Load(const Config& c, SaveObject& saveObject) {
    save = &saveObject.ssl;
    MarkLoaded(c);
}

void SuperSlotsSaveController::Discover() {
    CheckAndPerformGeneralReset(*config, true);
    record().jackpot = GetRandomValue(10000000, 20000000, 500);
    InitRewardList(static_cast<int>(config->superSlotsRewards.size()));
}

void SuperSlotsSaveController::ForceGeneralReset(const Config&, bool) {
    // nothing resets daily
}

void SuperSlotsSaveController::UpdateJackpotRandomly() {
    record().jackpot += GetRandomValue(10000, 90000, 500);
    if (record().jackpot > 29999999) record().jackpot = GetRandomValue(1000000, 10000000, 500);
}

} // namespace sp
