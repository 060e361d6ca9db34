#pragma once

#include "persistence/RecordController.h"

namespace sp {

// What the lucky and the super slot machines' rules share: a jackpot (the record's `jackpot`)
// drawn at discovery and grown by the plays.
template <class Record, Record SaveObject::*M>
class JackpotSaveController : public RecordController<Record, M> {
public:
    int GetJackpot() const { return this->record().jackpot; }
    void UpdateJackpot(int added) { this->record().jackpot += added; }
    // Grows by 10000 to 89500 (multiples of 500); past 29999999 it starts again from 1000000 to
    // 9999500.
    void UpdateJackpotRandomly() {
        this->record().jackpot += this->GetRandomValue(10000, 90000, 500);
        if (this->record().jackpot > 29999999)
            this->record().jackpot = this->GetRandomValue(1000000, 10000000, 500);
    }

protected:
    // The jackpot of a newly discovered machine: 10000000 to 19999500 (multiples of 500).
    void DrawJackpot() { this->record().jackpot = this->GetRandomValue(10000000, 20000000, 500); }
};

} // namespace sp
