#pragma once

#include "persistence/FeatureSaveManager.h"
#include "persistence/LuckySpinSaveController.h"

namespace sp {

// The lucky wheel's save manager; the wheel uses the refresh time for its free spins.
class LuckySpinSaveManager : public FeatureSaveManager<LuckySpinSaveManager, LuckySpinSaveController> {};

} // namespace sp
