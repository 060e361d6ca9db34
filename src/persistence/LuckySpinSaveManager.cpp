#include "persistence/LuckySpinSaveManager.h"

#include "config/CsvLoadingManager.h"
#include "persistence/LuckySpinSaveController.h"

namespace sp {

void LuckySpinSaveManager::InstantiateWhenLoaded() {
    SetInstance(this);
    controller = std::make_unique<LuckySpinSaveController>();
    controller->Load(CsvLoadingManager::instance()->config, saveObject());
}

} // namespace sp
