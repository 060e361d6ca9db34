#pragma once

#include "economy/Currency.h"
#include "persistence/ProtectedDouble.h"

#include <utility>
#include <vector>

namespace sp {

// The player's amounts of every currency. The live table holds them masked and is not saved;
// the saved list is rebuilt from it before writing and read back into it after loading.
class InventorySave {
public:
    std::vector<CurrencyValue> it; // saved: one entry per currency ever touched

    // Live table, in the order the currencies were first touched (so a save reads back in the
    // same order). Not saved.
    std::vector<std::pair<Currency, ProtectedDouble>> items;

    // The live amount of a currency; a currency never touched gets an entry with 0.
    ProtectedDouble& Item(Currency currency);
    const ProtectedDouble* Find(Currency currency) const;

    void OnBeforeSerialize();
    // Rebuilds the live table from the saved list. Two entries for one currency are an error:
    // it is logged and the first entry stands.
    void OnAfterDeserialize();

    template <class S, class V> static void Fields(S& s, V& v) { v("it", s.it); }
};

} // namespace sp
