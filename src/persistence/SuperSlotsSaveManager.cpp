#include "persistence/SuperSlotsSaveManager.h"

#include "config/CsvLoadingManager.h"

namespace sp {

void SuperSlotsSaveManager::InstantiateWhenLoaded() {
    SetInstance(this);
    controller = std::make_unique<SuperSlotsSaveController>();
    controller->Load(CsvLoadingManager::instance()->config, saveObject());
}

} // namespace sp
