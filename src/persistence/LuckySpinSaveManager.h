#pragma once

#include "persistence/CommonSaveManager.h"

namespace sp {

// The lucky wheel's save manager; the wheel uses the refresh time for its free spins.
class LuckySpinSaveManager : public CommonSaveManager, public FeatureSaveInstance<LuckySpinSaveManager> {
protected:
    void InstantiateWhenLoaded() override;
};

} // namespace sp
