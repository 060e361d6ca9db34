#include "economy/InventoryManager.h"

#include "analytics/TrackingManager.h"
#include "economy/CurrencyExtensions.h"
#include "persistence/SaveManager.h"

#include <cmath>

namespace sp {

void InventoryManager::OnCreated() {
    loading_ = StartTask(Load());
}

void InventoryManager::Reload() {
    loading_.Stop();
    inventorySave = nullptr;
    loading_ = StartTask(Load());
}

FrameTask InventoryManager::Load() {
    co_await Until([] { return SaveManager::exists() && SaveManager::instance()->saveObject(); });
    inventorySave = &SaveManager::instance()->saveObject()->iv;
}

ProtectedDouble* InventoryManager::Amount(Currency currency) {
    if (!inventorySave) {
        Log::Error("InventoryManager used before the save was loaded");
        return nullptr;
    }
    return &inventorySave->Item(currency);
}

int InventoryManager::GetCount(Currency currency) {
    ProtectedDouble* a = Amount(currency);
    if (!a) return 0;
    // The 0.01 absorbs representation error (2.9999999 counts as 3); below zero it goes the other
    // way, so that an overspent -3 still counts as -3.
    double amount = a->Get();
    return static_cast<int>(amount + std::copysign(0.01, amount));
}

double InventoryManager::GetAmount(Currency currency) {
    if (CurrencyExtensions::IsInteger(currency)) return GetCount(currency);
    ProtectedDouble* a = Amount(currency);
    return a ? a->Get() : 0.0;
}

void InventoryManager::AddCount(Currency currency, int amount) {
    int count = GetCount(currency);
    if (ProtectedDouble* a = Amount(currency)) a->Set(static_cast<double>(count) + amount);
}

void InventoryManager::AddAmount(Currency currency, double amount) {
    ProtectedDouble* a = Amount(currency);
    if (!a) return;
    if (CurrencyExtensions::IsInteger(currency))
        a->Set(std::trunc(static_cast<double>(GetCount(currency)) + amount));
    else
        a->Set(a->Get() + amount);
    if (currency == Currency::Coin || currency == Currency::Dollar) {
        if (TrackingManager* t = TrackingManager::instanceOrNull()) {
            if (currency == Currency::Coin)
                t->TrackCoins(amount);
            else
                t->TrackDollars(amount);
        }
    }
}

void InventoryManager::SetCount(Currency currency, int value) {
    if (ProtectedDouble* a = Amount(currency)) a->Set(value);
}

} // namespace sp
