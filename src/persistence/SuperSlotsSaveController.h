#pragma once

#include "persistence/JackpotSaveController.h"
#include "persistence/SuperSlotsFeatureSave.h"

namespace sp {

// The super slot machine's rules: a jackpot drawn at discovery and grown by the plays.
class SuperSlotsSaveController : public JackpotSaveController<SuperSlotsFeatureSave, &SaveObject::ssl> {
public:
    void Discover() override;
    void ForceGeneralReset(const Config& config, bool isFirstTime) override;
};

} // namespace sp
