#pragma once

#include "persistence/JackpotSaveController.h"
#include "persistence/LuckySlotsFeatureSave.h"

namespace sp {

// The lucky slot machine's rules: a jackpot drawn at discovery and grown by the plays, the
// minigame symbol, and the daily reset to the free slot tokens of the day.
class LuckySlotsSaveController : public JackpotSaveController<LuckySlotsFeatureSave, &SaveObject::lsl> {
public:
    void Discover() override;
    void ForceGeneralReset(const Config& config, bool isFirstTime) override;

    SymbolType GetMinigameSymbol() const { return record().miniGameSymbol; }
    void SetMinigameSymbol(SymbolType symbol) { record().miniGameSymbol = symbol; }
};

} // namespace sp
