#pragma once

#include "persistence/JackpotSaveController.h"
#include "persistence/SuperSlotsFeatureSave.h"

namespace sp {

// The super slot machine's rules: a jackpot drawn at discovery and grown by the plays.
class SuperSlotsSaveController : public JackpotSaveController<SuperSlotsFeatureSave> {
public:
    void Load(const Config& config, SaveObject& saveObject) override;
    void Discover() override;
    void ForceGeneralReset(const Config& config, bool isFirstTime) override;
};

} // namespace sp
