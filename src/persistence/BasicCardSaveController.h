#pragma once

#include "persistence/BasicCardFeatureSave.h"
#include "persistence/RecordController.h"

namespace sp {

// The basic cards' rules: the daily refill and the rhythm in which cards unlock.
class BasicCardSaveController : public RecordController<BasicCardFeatureSave, &SaveObject::bc> {
public:
    // A new player gets the first-time rhythm.
    void Discover() override;
    void AddPlayed(int diff) override; // also moves along the unlock rhythm
    void ForceGeneralReset(const Config& config, bool isFirstTime) override;

    // The size of the next batch of cards to unlock (0 past the end of the rhythm).
    int GetNumberOfCardsToUnlock() const;
};

} // namespace sp
