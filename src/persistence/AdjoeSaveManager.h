#pragma once

#include "persistence/CommonSaveManager.h"

namespace sp {

// The offerwall's save manager: only the common operations (the played count).
class AdjoeSaveManager : public CommonSaveManager, public FeatureSaveInstance<AdjoeSaveManager> {
protected:
    void InstantiateWhenLoaded() override;
};

} // namespace sp
