#pragma once

#include "economy/Currency.h"

#include <string>

namespace sp {

class CurrencyValueExtensions {
public:
    // "<sprite index=N>" and the amount in the currency's display format: "<sprite index=1>5000",
    // "<sprite index=10>0.50".
    static std::string GetString(const CurrencyValue& value);
};

} // namespace sp
