#pragma once

#include "cards/SymbolType.h"
#include "config/ItemData.h"

namespace sp {

// One weighted row of a reward table.
struct RewardData {
    ItemData item;
    float chance = 0;       // selection weight, in percent of 100
    float publicChance = 0; // the chance shown to the player
    float protection = 0;   // read from the table; no rule uses it
    SymbolType symbol = SymbolType::None;
};

} // namespace sp
