#include "persistence/SuperSpinSaveManager.h"

#include "config/CsvLoadingManager.h"
#include "persistence/SuperSpinSaveController.h"

namespace sp {

void SuperSpinSaveManager::InstantiateWhenLoaded() {
    SetInstance(this);
    controller = std::make_unique<SuperSpinSaveController>();
    controller->Load(CsvLoadingManager::instance()->config, saveObject());
}

} // namespace sp
