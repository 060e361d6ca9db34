#include "persistence/LuckySlotsSaveManager.h"

#include "config/CsvLoadingManager.h"

namespace sp {

void LuckySlotsSaveManager::InstantiateWhenLoaded() {
    SetInstance(this);
    controller = std::make_unique<LuckySlotsSaveController>();
    controller->Load(CsvLoadingManager::instance()->config, saveObject());
}

} // namespace sp
