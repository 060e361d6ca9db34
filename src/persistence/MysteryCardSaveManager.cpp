#include "persistence/MysteryCardSaveManager.h"

#include "config/CsvLoadingManager.h"
#include "persistence/MysteryCardSaveController.h"

namespace sp {

void MysteryCardSaveManager::InstantiateWhenLoaded() {
    SetInstance(this);
    controller = std::make_unique<MysteryCardSaveController>();
    controller->Load(CsvLoadingManager::instance()->config, saveObject());
}

} // namespace sp
