#pragma once

#include "cards/SymbolType.h"
#include "persistence/FeatureSave.h"

namespace sp {

// The lucky slot machine: its jackpot and the symbol of its minigame.
class LuckySlotsFeatureSave : public FeatureSave {
public:
    FeatureEnum type() const override { return FeatureEnum::LuckySlots; }

    SymbolType miniGameSymbol = SymbolType::None;
    int jackpot = 0;

    template <class S, class V> static void Fields(S& s, V& v) {
        FeatureSave::Fields(s, v);
        v("miniGameSymbol", s.miniGameSymbol);
        v("jackpot", s.jackpot);
    }
    bool operator==(const LuckySlotsFeatureSave&) const = default;
};

} // namespace sp
