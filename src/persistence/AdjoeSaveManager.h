#pragma once

#include "persistence/AdjoeSaveController.h"
#include "persistence/FeatureSaveManager.h"

namespace sp {

// The offerwall's save manager: only the common operations (the played count).
class AdjoeSaveManager : public FeatureSaveManager<AdjoeSaveManager, AdjoeSaveController> {};

} // namespace sp
