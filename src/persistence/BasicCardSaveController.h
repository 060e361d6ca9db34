#pragma once

#include "persistence/BasicCardFeatureSave.h"
#include "persistence/CommonSaveController.h"

namespace sp {

// The basic cards' rules: the daily refill and the rhythm in which cards unlock.
class BasicCardSaveController : public CommonSaveController {
public:
    void Load(const Config& config, SaveObject& saveObject) override;
    // A new player gets the first-time rhythm.
    void Discover() override;
    void AddPlayed(int diff) override; // also moves along the unlock rhythm
    void ForceGeneralReset(const Config& config, bool isFirstTime) override;

    // The size of the next batch of cards to unlock (0 past the end of the rhythm).
    int GetNumberOfCardsToUnlock() const;

    BasicCardFeatureSave& record() const { return *static_cast<BasicCardFeatureSave*>(save); }
};

} // namespace sp
