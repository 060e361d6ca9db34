#pragma once

#include "persistence/CommonSaveController.h"

namespace sp {

// What the lucky and the super slot machines' rules share: a jackpot (the record's `jackpot`)
// drawn at discovery and grown by the plays.
template <class Record> class JackpotSaveController : public CommonSaveController {
public:
    int GetJackpot() const { return record().jackpot; }
    void UpdateJackpot(int added) { record().jackpot += added; }
    // Grows by 10000 to 89500 (multiples of 500); past 29999999 it starts again from 1000000 to
    // 9999500.
    void UpdateJackpotRandomly() {
        record().jackpot += GetRandomValue(10000, 90000, 500);
        if (record().jackpot > 29999999) record().jackpot = GetRandomValue(1000000, 10000000, 500);
    }

    Record& record() const { return *static_cast<Record*>(save); }

protected:
    // The jackpot of a newly discovered machine: 10000000 to 19999500 (multiples of 500).
    void DrawJackpot() { record().jackpot = GetRandomValue(10000000, 20000000, 500); }
};

} // namespace sp
