#include "persistence/BasicCardSaveManager.h"

#include "config/CsvLoadingManager.h"
#include "core/TimerUtility.h"

namespace sp {

void BasicCardSaveManager::InstantiateWhenLoaded() {
    SetInstance(this);
    controller = std::make_unique<BasicCardSaveController>();
    controller->Load(CsvLoadingManager::instance()->config, saveObject());
}

void BasicCardSaveManager::RefreshTimer() {
    Record().rf = TimerUtility::CurrentTime().ticks +
                  config().general.cardRefreshTimerInSeconds * TimeSpan::TicksPerSecond;
}

void BasicCardSaveManager::PerformGeneralReset() {
    Controller().ForceGeneralReset(config(), false);
}

} // namespace sp
