#pragma once

#include "persistence/CommonSaveController.h"
#include "persistence/SuperSpinFeatureSave.h"

namespace sp {

// The super wheel's rules: the daily reset sets the spin tokens to the free spins of the day.
class SuperSpinSaveController : public CommonSaveController {
public:
    void Load(const Config& config, SaveObject& saveObject) override;
    void Discover() override;
    void ForceGeneralReset(const Config& config, bool isFirstTime) override;
};

} // namespace sp
