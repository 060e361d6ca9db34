#include "economy/CurrencyValueExtensions.h"

#include "core/Invariant.h"
#include "economy/CurrencyExtensions.h"

namespace sp {

std::string CurrencyValueExtensions::GetString(const CurrencyValue& value) {
    int digits = CurrencyExtensions::GetFormat(value.currency)[1] - '0';
    return "<sprite index=" + std::to_string(CurrencyExtensions::SpriteIndex(value.currency)) + ">" +
           Invariant::FormatFixed(value.value, digits);
}

} // namespace sp
