#include "ui/CurrencyDisplay.h"

#include "core/GlobalCallbacks.h"
#include "core/Invariant.h"
#include "economy/CurrencyExtensions.h"
#include "economy/InventoryManager.h"
#include "platform/ui/Text.h"

namespace sp {

std::string CurrencyDisplay::Format(double amount) const {
    std::string number = Invariant::FormatFixed(amount, myCurrency == Currency::Dollar ? 2 : 0);
    if (!includeSymbol) return number;
    return "<sprite index=" + std::to_string(CurrencyExtensions::SpriteIndex(myCurrency)) + "> " + number;
}

void CurrencyDisplay::Show(double amount) {
    if (Text* t = currencyText.get()) t->SetText(Format(amount));
}

void CurrencyDisplay::OnShown() {
    StartTask(WaitForInventory());
    GlobalCallbacks::CurrencyChangedDlg.Register(this, &CurrencyDisplay::OnCurrencyChanged);
}

void CurrencyDisplay::OnHidden() {
    GlobalCallbacks::CurrencyChangedDlg.Unregister(this, &CurrencyDisplay::OnCurrencyChanged);
}

FrameTask CurrencyDisplay::WaitForInventory() {
    co_await Until([] {
        InventoryManager* m = InventoryManager::instanceOrNull();
        return m && m->isLoaded();
    });
    oldValue = newValue = InventoryManager::instance()->GetAmount(myCurrency);
    Show(newValue);
}

void CurrencyDisplay::OnCurrencyChanged(CurrencyValue change) {
    if (change.currency != myCurrency) return;
    InventoryManager* m = InventoryManager::instanceOrNull();
    if (!m || !m->isLoaded()) return;
    newValue = m->GetAmount(myCurrency);
    oldValue = newValue - change.value;
    countTask_.Stop(); // the newest change replaces a count still running
    countTask_ = StartTask(CountAnimation());
}

FrameTask CurrencyDisplay::CountAnimation() {
    float t = 0;
    for (;;) {
        co_await EndOfFrame();
        if (t > CountTime) break;
        Show(oldValue + (newValue - oldValue) * t / CountTime);
        t += Time::deltaTime();
    }
    Show(newValue);
}

} // namespace sp
