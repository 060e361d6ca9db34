#pragma once

#include "config/ItemData.h"

#include <cstdint>

namespace sp {

// The single row of Data/General.
struct GeneralParams {
    double dollarLimit = 0;                // read from the table; no rule uses it
    int maxAvailableCards = 0;             // basic cards after a refill
    int maxPayoutSlots = 0;                // prize card slots the player can own
    int maxMissions = 0;                   // missions shown at a time
    int cardsNeededForMystery = 1;         // never read from a table
    int64_t cardRefreshTimerInSeconds = 0; // wait before the basic cards refill
    int maxMalletsFromSpins = 0;           // mallets collected from spins before their reward
    int maxSlotsMinigameItems = 0;         // slot items collected before the minigame prize
    ItemData slotsMinigamePrize;
    int freeSpins = 0; // spin tokens given at a daily reset
    int freeSlots = 0; // slot tokens given at a daily reset
};

} // namespace sp
