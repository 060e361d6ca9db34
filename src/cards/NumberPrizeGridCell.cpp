#include "cards/NumberPrizeGridCell.h"

#include "economy/CurrencyValueExtensions.h"

namespace sp {

void NumberPrizeGridCell::SetSymbol(int value, const CurrencyValue& reward) {
    NumberGridCell::SetSymbol(value);
    if (prize) prize->SetText(CurrencyValueExtensions::GetString(reward));
}

void NumberPrizeGridCell::SetSymbol(int value, const std::vector<CurrencyValue>& rewards) {
    NumberGridCell::SetSymbol(value);
    std::string text;
    for (const CurrencyValue& reward : rewards)
        text += CurrencyValueExtensions::GetString(reward) + " ";
    if (prize) prize->SetText(text);
}

} // namespace sp
