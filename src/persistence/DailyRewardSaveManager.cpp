#include "persistence/DailyRewardSaveManager.h"

#include "config/CsvLoadingManager.h"

namespace sp {

void DailyRewardSaveManager::InstantiateWhenLoaded() {
    SetInstance(this);
    controller = std::make_unique<DailyRewardSaveController>();
    controller->Load(CsvLoadingManager::instance()->config, saveObject());
}

} // namespace sp
