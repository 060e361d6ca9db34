#pragma once

#include "persistence/FeatureSaveManager.h"
#include "persistence/MysteryCardSaveController.h"

namespace sp {

// The mystery cards' save manager. Mystery cards keep no record, so the steps of the load that
// touch a record, and the played and reward-count operations, do nothing for them.
class MysteryCardSaveManager : public FeatureSaveManager<MysteryCardSaveManager, MysteryCardSaveController> {
};

} // namespace sp
