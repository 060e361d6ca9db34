#include "persistence/PrizeCardSaveController.h"

#include <algorithm>

namespace sp {

void PrizeCardSaveController::Load(const Config& c, SaveObject& saveObject) {
    RecordController::Load(c, saveObject);
    if (!save->d) {
        save->d = true;
        CheckAndPerformGeneralReset(c, true);
    }
}

PrizeCardItem PrizeCardSaveController::AddNewPrize(int units, int tier) {
    auto& items = record().items;
    PrizeCardItem item{static_cast<int>(items.size()), tier, units, PrizeCardState::Locked};
    items.push_back(item);
    return item;
}

int PrizeCardSaveController::GetAvailableSlots() const {
    int slots = record().nSlots;
    for (const PrizeCardItem& item : record().items) {
        if (slots <= 0) break;
        if (item.state != PrizeCardState::Claimed) --slots;
    }
    return slots;
}

void PrizeCardSaveController::ChangeState(int position, PrizeCardState state) {
    auto& items = record().items;
    if (position >= 0 && position < static_cast<int>(items.size()))
        items[static_cast<size_t>(position)].state = state;
}

void PrizeCardSaveController::DismisBadPrize(bool removePrizeCard) {
    PrizeCardFeatureSave& pr = record();
    if (removePrizeCard) {
        auto it = std::find_if(pr.items.begin(), pr.items.end(),
                               [&](const PrizeCardItem& item) { return item.index == pr.badPrize; });
        if (it != pr.items.end()) pr.items.erase(it);
    }
    pr.badPrize = -1;
}

} // namespace sp
