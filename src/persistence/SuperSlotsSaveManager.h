#pragma once

#include "persistence/CommonSaveManager.h"
#include "persistence/SuperSlotsSaveController.h"

namespace sp {

// The super slot machine's save manager: its jackpot.
class SuperSlotsSaveManager : public CommonSaveManager, public FeatureSaveInstance<SuperSlotsSaveManager> {
public:
    int GetJackpot() const { return Controller().GetJackpot(); }
    void UpdateJackpot(int added) { Controller().UpdateJackpot(added); }
    void UpdateJackpotRandomly() { Controller().UpdateJackpotRandomly(); }

protected:
    void InstantiateWhenLoaded() override;

private:
    SuperSlotsSaveController& Controller() const {
        return static_cast<SuperSlotsSaveController&>(*controller);
    }
};

} // namespace sp
