#include "config/ItemData.h"

#include "economy/CurrencyValueExtensions.h"

namespace sp {

std::string ItemData::GetListString(const std::vector<CurrencyValue>& list) {
    std::string text;
    for (const CurrencyValue& v : list)
        text += CurrencyValueExtensions::GetString(v) + " ";
    return text;
}

} // namespace sp
