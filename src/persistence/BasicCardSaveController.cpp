#include "persistence/BasicCardSaveController.h"

#include "platform/Log.h"

namespace sp {

void BasicCardSaveController::Discover() {
    CheckAndPerformGeneralReset(*config, true);
    InitRewardList(static_cast<int>(config->basicCardRewards.size()));
}

void BasicCardSaveController::AddPlayed(int diff) {
    record().p += diff;
    record().unlockIndex += diff;
}

void BasicCardSaveController::ForceGeneralReset(const Config& c, bool isFirstTime) {
    BasicCardFeatureSave& bc = record();
    bc.unlockIsFTUE = isFirstTime;
    const std::vector<Cadence>& rhythm = isFirstTime ? c.basicUnlock_FTUE : c.basicUnlock;
    if (rhythm.empty()) Log::Error("The basic card unlock rhythm is empty; no cards unlock");
    bc.unlocked = rhythm.empty() ? 0 : rhythm.front().nItems;
    bc.available = c.general.maxAvailableCards;
    bc.unlockIndex = 0;
}

int BasicCardSaveController::GetNumberOfCardsToUnlock() const {
    const BasicCardFeatureSave& bc = record();
    const std::vector<Cadence>& rhythm = bc.unlockIsFTUE ? config->basicUnlock_FTUE : config->basicUnlock;
    long long sum = 0;
    for (const Cadence& row : rhythm) {
        sum += static_cast<long long>(row.nItems) * row.nTimes;
        if (bc.unlockIndex < sum) return row.nItems;
    }
    return 0;
}

} // namespace sp
