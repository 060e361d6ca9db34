#include "cards/NumberPrizeGridCell.h"

#include "config/ItemData.h"
#include "economy/CurrencyValueExtensions.h"

namespace sp {

void NumberPrizeGridCell::SetSymbol(int value, const CurrencyValue& reward) {
    NumberGridCell::SetSymbol(value);
    if (prize) prize->SetText(CurrencyValueExtensions::GetString(reward));
}

void NumberPrizeGridCell::SetSymbol(int value, const std::vector<CurrencyValue>& rewards) {
    NumberGridCell::SetSymbol(value);
    if (prize) prize->SetText(ItemData::GetListString(rewards));
}

} // namespace sp
