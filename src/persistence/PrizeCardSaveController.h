#pragma once

#include "persistence/PrizeCardFeatureSave.h"
#include "persistence/RecordController.h"

namespace sp {

// The prize cards' rules: the collection, the payout slots and the card waiting for a slot.
class PrizeCardSaveController : public RecordController<PrizeCardFeatureSave, &SaveObject::pr> {
public:
    // Binding a record not yet discovered marks it so and stamps its (empty) daily reset.
    void Load(const Config& config, SaveObject& saveObject) override;
    void ForceGeneralReset(const Config&, bool) override {}

    PrizeCardItem AddNewPrize(int units, int tier);
    // Slots left: nSlots less one per card not yet claimed, counting down no further than 0.
    int GetAvailableSlots() const;
    void ChangeState(int position, PrizeCardState state);
    void DismisBadPrize(bool removePrizeCard);
};

} // namespace sp
