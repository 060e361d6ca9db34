#include "config/ItemData.h"

#include "core/Invariant.h"

namespace sp {

namespace {

// The text renderer's sprite index of each currency, by currency value.
int SpriteIndex(Currency c) {
    static constexpr int indexes[] = {10, 1, 6, 7, 0, 4, 3, 0, 5, 5, 0, 0, 8};
    int i = static_cast<int>(c);
    return i >= 0 && i < static_cast<int>(std::size(indexes)) ? indexes[i] : 0;
}

// Dollars show cents; every other currency is shown as a whole number.
std::string Amount(const CurrencyValue& v) {
    return Invariant::FormatFixed(v.value, v.currency == Currency::Dollar ? 2 : 0);
}

} // namespace

std::string ItemData::GetListString(const std::vector<CurrencyValue>& list) {
    std::string text;
    for (const CurrencyValue& v : list)
        text += "<sprite index=" + std::to_string(SpriteIndex(v.currency)) + ">" + Amount(v) + " ";
    return text;
}

} // namespace sp
