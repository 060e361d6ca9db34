#pragma once

#include "economy/Currency.h"

#include <string>
#include <vector>

namespace sp {

// A reward bundle of the items table: an id and at most one amount per currency, in the order
// in which the table's currency columns were found.
struct ItemData {
    std::string nameId;
    std::vector<CurrencyValue> rewards;

    // Every reward as its icon tag and amount, each followed by one space.
    std::string GetString() const { return GetListString(rewards); }
    static std::string GetListString(const std::vector<CurrencyValue>& list);

    bool operator==(const ItemData&) const = default;
};

} // namespace sp
