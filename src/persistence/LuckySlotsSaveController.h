#pragma once

#include "persistence/CommonSaveController.h"
#include "persistence/LuckySlotsFeatureSave.h"

namespace sp {

// The lucky slot machine's rules: a jackpot drawn at discovery and grown by the plays, the
// minigame symbol, and the daily reset to the free slot tokens of the day.
class LuckySlotsSaveController : public CommonSaveController {
public:
    void Load(const Config& config, SaveObject& saveObject) override;
    void Discover() override;
    void ForceGeneralReset(const Config& config, bool isFirstTime) override;

    int GetJackpot() const { return record().jackpot; }
    void UpdateJackpot(int added) { record().jackpot += added; }
    // Grows by 10000 to 89500 (multiples of 500); past 29999999 it starts again from 1000000 to
    // 9999500.
    void UpdateJackpotRandomly();
    SymbolType GetMinigameSymbol() const { return record().miniGameSymbol; }
    void SetMinigameSymbol(SymbolType symbol) { record().miniGameSymbol = symbol; }

    LuckySlotsFeatureSave& record() const { return *static_cast<LuckySlotsFeatureSave*>(save); }
};

} // namespace sp
