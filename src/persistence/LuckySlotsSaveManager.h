#pragma once

#include "persistence/CommonSaveManager.h"
#include "persistence/LuckySlotsSaveController.h"

namespace sp {

// The lucky slot machine's save manager: its jackpot and minigame symbol.
class LuckySlotsSaveManager : public CommonSaveManager, public FeatureSaveInstance<LuckySlotsSaveManager> {
public:
    int GetJackpot() const { return Controller().GetJackpot(); }
    void UpdateJackpot(int added) { Controller().UpdateJackpot(added); }
    void UpdateJackpotRandomly() { Controller().UpdateJackpotRandomly(); }
    SymbolType GetMinigameSymbol() const { return Controller().GetMinigameSymbol(); }
    void SetMinigameSymbol(SymbolType symbol) { Controller().SetMinigameSymbol(symbol); }

protected:
    void InstantiateWhenLoaded() override;

private:
    LuckySlotsSaveController& Controller() const {
        return static_cast<LuckySlotsSaveController&>(*controller);
    }
};

} // namespace sp
