#include "persistence/PrizeCardSaveManager.h"

#include "config/CsvLoadingManager.h"

namespace sp {

void PrizeCardSaveManager::InstantiateWhenLoaded() {
    SetInstance(this);
    controller = std::make_unique<PrizeCardSaveController>();
    controller->Load(CsvLoadingManager::instance()->config, saveObject());
}

} // namespace sp
