#pragma once

#include "persistence/FeatureSaveManager.h"
#include "persistence/SuperSpinSaveController.h"

namespace sp {

// The super wheel's save manager.
class SuperSpinSaveManager : public FeatureSaveManager<SuperSpinSaveManager, SuperSpinSaveController> {};

} // namespace sp
