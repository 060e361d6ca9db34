#include "persistence/CommonSaveController.h"

#include "core/TimerUtility.h"
#include "persistence/SaveManager.h"
#include "platform/Engine.h"

namespace sp {

namespace {
int DayKey(DateTime date) {
    return date.Year() * 1000 + date.DayOfYear();
}
} // namespace

void CommonSaveController::CheckAndPerformGeneralReset(const Config& c, bool firstTime) {
    if (save) {
        DateTime now = TimerUtility::CurrentTime();
        if (DayKey(DateTime::FromTicks(save->gr)) < DayKey(now)) {
            ForceGeneralReset(c, firstTime);
            save->gr = now.ticks;
        }
    }
    SaveManager::Request();
}

void CommonSaveController::InitRewardList(int n) {
    if (save) save->rc.assign(static_cast<size_t>(n > 0 ? n : 0), 0);
}

int CommonSaveController::GetRandomValue(int min, int max, int even) {
    int v = Engine::Current().random().Range(min, max);
    return even > 0 ? v / even * even : v;
}

} // namespace sp
