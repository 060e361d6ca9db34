#pragma once

#include "persistence/BasicCardSaveController.h"
#include "persistence/FeatureSaveManager.h"

namespace sp {

// The basic cards' save manager: cards left before the next refill, cards unlocked now, the
// refill timer and the unlock rhythm.
class BasicCardSaveManager : public FeatureSaveManager<BasicCardSaveManager, BasicCardSaveController> {
public:
    int GetAvailable() const { return Record().available; }
    void AddAvailable(int diff) { Record().available += diff; }
    int GetUnlocked() const { return Record().unlocked; }
    void AddUnlocked(int diff) { Record().unlocked += diff; }
    int GetNumberOfCardsToUnlock() const { return Controller().GetNumberOfCardsToUnlock(); }
    // The refill comes cardRefreshTimerInSeconds from now.
    void RefreshTimer();
    int64_t GetRefreshTimeInTicks() const { return Record().rf; }
    // The daily reset, at once and not as first-time (the refill time has passed).
    void PerformGeneralReset();
    bool HasShownTutorial() const { return Record().hasShownTutorial; }
    void SetHasShownTutorial() { Record().hasShownTutorial = true; }

private:
    BasicCardFeatureSave& Record() const { return Controller().record(); }
};

} // namespace sp
