#pragma once

#include "persistence/CommonSaveManager.h"

namespace sp {

// The super wheel's save manager.
class SuperSpinSaveManager : public CommonSaveManager, public FeatureSaveInstance<SuperSpinSaveManager> {
protected:
    void InstantiateWhenLoaded() override;
};

} // namespace sp
