#pragma once

#include "persistence/FeatureSaveManager.h"
#include "persistence/LuckySlotsSaveController.h"

namespace sp {

// The lucky slot machine's save manager: its jackpot and minigame symbol.
class LuckySlotsSaveManager : public FeatureSaveManager<LuckySlotsSaveManager, LuckySlotsSaveController> {
public:
    int GetJackpot() const { return Controller().GetJackpot(); }
    void UpdateJackpot(int added) { Controller().UpdateJackpot(added); }
    void UpdateJackpotRandomly() { Controller().UpdateJackpotRandomly(); }
    SymbolType GetMinigameSymbol() const { return Controller().GetMinigameSymbol(); }
    void SetMinigameSymbol(SymbolType symbol) { Controller().SetMinigameSymbol(symbol); }
};

} // namespace sp
