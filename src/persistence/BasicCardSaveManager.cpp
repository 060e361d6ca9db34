#include "persistence/BasicCardSaveManager.h"

#include "core/TimerUtility.h"

namespace sp {

void BasicCardSaveManager::RefreshTimer() {
    Record().rf = TimerUtility::CurrentTime().ticks +
                  config().general.cardRefreshTimerInSeconds * TimeSpan::TicksPerSecond;
}

void BasicCardSaveManager::PerformGeneralReset() {
    Controller().ForceGeneralReset(config(), false);
}

} // namespace sp
