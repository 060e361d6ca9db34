#include "persistence/SuitcaseSaveManager.h"

#include "config/CsvLoadingManager.h"

namespace sp {

void SuitcaseSaveManager::InstantiateWhenLoaded() {
    SetInstance(this);
    controller = std::make_unique<SuitcaseSaveController>();
    controller->Load(CsvLoadingManager::instance()->config, saveObject());
}

} // namespace sp
