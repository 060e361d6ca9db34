#pragma once

#include "persistence/CommonSaveController.h"
#include "persistence/SuperSlotsFeatureSave.h"

namespace sp {

// The super slot machine's rules: a jackpot drawn at discovery and grown by the plays.
class SuperSlotsSaveController : public CommonSaveController {
public:
    void Load(const Config& config, SaveObject& saveObject) override;
    void Discover() override;
    void ForceGeneralReset(const Config& config, bool isFirstTime) override;

    int GetJackpot() const { return record().jackpot; }
    void UpdateJackpot(int added) { record().jackpot += added; }
    // Grows by 10000 to 89500 (multiples of 500); past 29999999 it starts again from 1000000 to
    // 9999500.
    void UpdateJackpotRandomly();

    SuperSlotsFeatureSave& record() const { return *static_cast<SuperSlotsFeatureSave*>(save); }
};

} // namespace sp
