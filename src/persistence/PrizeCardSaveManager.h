#pragma once

#include "persistence/FeatureSaveManager.h"
#include "persistence/PrizeCardSaveController.h"

namespace sp {

// The prize cards' save manager: the cards won, the payout slots, and the card that came while
// no slot was free.
class PrizeCardSaveManager : public FeatureSaveManager<PrizeCardSaveManager, PrizeCardSaveController> {
public:
    PrizeCardItem AddNewPrize(int units, int tier) { return Controller().AddNewPrize(units, tier); }
    std::vector<PrizeCardItem>& GetAllPrizes() const { return Controller().record().items; }
    int GetCurrentMaximumSlots() const { return Controller().record().nSlots; }
    void IncreaseMaximumSlots() { ++Controller().record().nSlots; }
    int GetAvailableSlots() const { return Controller().GetAvailableSlots(); }
    void ChangeState(int position, PrizeCardState state) { Controller().ChangeState(position, state); }
    void AddBadPrize(int index) { Controller().record().badPrize = index; }
    int GetBadPrize() const { return Controller().record().badPrize; }
    void DismisBadPrize(bool removePrizeCard) { Controller().DismisBadPrize(removePrizeCard); }
    bool IsFirstTimeAround() const { return Controller().record().first; }
    void ConsumeFirstTimeAround() { Controller().record().first = false; }
    // Its daily reset (which changes nothing).
    void PerformGeneralReset() { Controller().ForceGeneralReset(config(), false); }
};

} // namespace sp
