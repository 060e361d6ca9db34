#include "persistence/SuitcaseSaveController.h"

#include "core/TimerUtility.h"
#include "platform/Log.h"

namespace sp {

void SuitcaseSaveController::Discover() {
    CheckAndPerformGeneralReset(*config, true);
    record().neededKeys = config->suitcase.keysPerSuitcase;
    InitRewardList(static_cast<int>(config->suitcaseRewards.size()));
}

DateTime SuitcaseSaveController::GetNextTimer() const {
    return TimerUtility::ConvertToDateTime(record().nextSuitcaseTimer);
}

bool SuitcaseSaveController::HasAvailable() const {
    return GetNextTimer() <= TimerUtility::CurrentTime();
}

bool SuitcaseSaveController::ConsumeTimer() {
    if (!HasAvailable()) {
        Log::Error("Cannot consume gift");
        return false;
    }
    record().nextSuitcaseTimer = TimerUtility::CurrentTs() + config->suitcase.cooldownInSeconds;
    return true;
}

int64_t SuitcaseSaveController::HalveTimer() {
    if (HasAvailable()) {
        Log::Error("Gift already available, nothing to decrease");
        return 0;
    }
    double remaining = (GetNextTimer() - TimerUtility::CurrentTime()).TotalSeconds();
    auto half = static_cast<int64_t>(remaining * 0.5);
    record().nextSuitcaseTimer = TimerUtility::CurrentTs() + half;
    return half;
}

} // namespace sp
