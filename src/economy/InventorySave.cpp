#include "economy/InventorySave.h"

#include "core/Invariant.h"
#include "platform/Log.h"

namespace sp {

ProtectedDouble& InventorySave::Item(Currency currency) {
    for (auto& [c, amount] : items)
        if (c == currency) return amount;
    items.emplace_back(currency, ProtectedDouble(0.0));
    return items.back().second;
}

const ProtectedDouble* InventorySave::Find(Currency currency) const {
    for (const auto& [c, amount] : items)
        if (c == currency) return &amount;
    return nullptr;
}

void InventorySave::OnBeforeSerialize() {
    it.clear();
    it.reserve(items.size());
    for (const auto& [c, amount] : items)
        it.emplace_back(c, amount.Get());
}

void InventorySave::OnAfterDeserialize() {
    items.clear();
    items.reserve(it.size());
    for (const CurrencyValue& entry : it) {
        if (const ProtectedDouble* kept = Find(entry.currency)) {
            Log::Error("Inventory holds two entries for currency " +
                       Invariant::Format(static_cast<int>(entry.currency)) + "; keeping " +
                       Invariant::Format(kept->Get()) + ", dropping " + Invariant::Format(entry.value));
            continue;
        }
        items.emplace_back(entry.currency, ProtectedDouble(entry.value));
    }
}

} // namespace sp
