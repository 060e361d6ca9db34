#pragma once

#include "persistence/FeatureSaveManager.h"
#include "persistence/SuperSlotsSaveController.h"

namespace sp {

// The super slot machine's save manager: its jackpot.
class SuperSlotsSaveManager : public FeatureSaveManager<SuperSlotsSaveManager, SuperSlotsSaveController> {
public:
    int GetJackpot() const { return Controller().GetJackpot(); }
    void UpdateJackpot(int added) { Controller().UpdateJackpot(added); }
    void UpdateJackpotRandomly() { Controller().UpdateJackpotRandomly(); }
};

} // namespace sp
