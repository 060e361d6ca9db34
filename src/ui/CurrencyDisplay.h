#pragma once

#include "economy/Currency.h"
#include "platform/Component.h"

#include <string>

namespace sp {

class Text;

// A currency counter of the header: shows the inventory amount of one currency and counts up
// (or down) to the new amount over half a second whenever that currency changes.
class CurrencyDisplay : public Component {
public:
    Currency myCurrency = Currency::Coin;
    Ref<Text> currencyText;
    bool includeSymbol = true;
    double oldValue = 0;
    double newValue = 0;

    static constexpr float CountTime = 0.5f;

    // "<sprite index=N> " and the amount ("f2" for dollars, "f0" otherwise), or the amount alone.
    std::string Format(double amount) const;

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void OnCurrencyChanged(CurrencyValue change);
    void Show(double amount);
    FrameTask WaitForInventory();
    FrameTask CountAnimation();
    TaskHandle countTask_;
};

} // namespace sp
