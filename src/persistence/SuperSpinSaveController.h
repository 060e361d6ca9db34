#pragma once

#include "persistence/RecordController.h"
#include "persistence/SuperSpinFeatureSave.h"

namespace sp {

// The super wheel's rules: the daily reset sets the spin tokens to the free spins of the day.
class SuperSpinSaveController : public RecordController<SuperSpinFeatureSave, &SaveObject::ssp> {
public:
    void Discover() override;
    void ForceGeneralReset(const Config& config, bool isFirstTime) override;
};

} // namespace sp
