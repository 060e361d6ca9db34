#include "persistence/AdjoeSaveManager.h"

#include "config/CsvLoadingManager.h"
#include "persistence/AdjoeSaveController.h"

namespace sp {

void AdjoeSaveManager::InstantiateWhenLoaded() {
    SetInstance(this);
    controller = std::make_unique<AdjoeSaveController>();
    controller->Load(CsvLoadingManager::instance()->config, saveObject());
}

} // namespace sp
