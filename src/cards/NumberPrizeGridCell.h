#pragma once

#include "cards/NumberGridCell.h"
#include "economy/Currency.h"
#include "platform/ui/Text.h"

#include <vector>

namespace sp {

// A number cell that also shows the prize it carries; highlighted only when marked winning.
class NumberPrizeGridCell : public NumberGridCell {
public:
    Ref<Text> prize;
    bool winningNumber = false;

    void SetSymbol(int value, const CurrencyValue& reward);
    void SetSymbol(int value, const std::vector<CurrencyValue>& rewards);
    void MarkAsWinning(bool winning) { winningNumber = winning; }
    // As a number cell's highlight when winning; otherwise the highlight is hidden.
    void Highlight() { NumberGridCell::Highlight(winningNumber); }
};

} // namespace sp
