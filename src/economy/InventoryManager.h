#pragma once

#include "core/AppSingleton.h"
#include "economy/InventorySave.h"

namespace sp {

// The one entry point for reading, granting and spending currencies. Amounts are kept masked in
// the save's live inventory table. No bounds are applied: callers check GetCount before spending,
// request a save afterwards and raise CurrencyChangedDlg themselves.
class InventoryManager : public AppSingleton<InventoryManager> {
public:
    InventorySave* inventorySave = nullptr; // the bound record; null until loaded

    bool isLoaded() const { return inventorySave != nullptr; }

    // The amount plus 0.01, truncated toward zero (so 2.9999999 counts as 3); below zero minus 0.01.
    int GetCount(Currency currency);
    // Integer currencies: the count; dollars and coins: the exact amount.
    double GetAmount(Currency currency);
    // New amount = count + amount (any fraction of the old amount is dropped).
    void AddCount(Currency currency, int amount);
    // Integer currencies: count + amount, truncated; dollars and coins: exact. Coin and dollar
    // changes are reported to the tracking manager.
    void AddAmount(Currency currency, double amount);
    void SetCount(Currency currency, int value);
    // Binds the record again (after the save was reset).
    void Reload();

protected:
    void OnCreated() override;

private:
    FrameTask Load();
    ProtectedDouble* Amount(Currency currency);
    TaskHandle loading_;
};

} // namespace sp
