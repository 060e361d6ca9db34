#include "ui/CurrencyDisplay.h"
#include "core/GlobalCallbacks.h"
#include "persistence/FeatureSaveWorld.h"
#include "platform/ui/Text.h"
#include "scenes/PopupTemplates.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

struct DisplayWorld : FeatureSaveWorld {
    SceneObject* header = Spawn("Header");
    CurrencyDisplay* Add(Currency c) {
        return engine.Build([&] { return scenes::BuildCurrencyDisplay(header, c, {0, 0}); });
    }
    void Grant(Currency c, double v) {
        inventory->AddAmount(c, v);
        GlobalCallbacks::CurrencyChangedDlg.NotifyAction(CurrencyValue(c, v));
    }
};

TEST(CurrencyDisplay, CountsUpForHalfASecondAndEndsOnTheNewAmount) {
    DisplayWorld w;
    w.inventory->AddAmount(Currency::Coin, 100);
    CurrencyDisplay* coins = w.Add(Currency::Coin);
    w.Frame();
    EXPECT_EQ(coins->currencyText->text, "<sprite index=1> 100");
    w.Grant(Currency::Coin, 50);
    w.Grant(Currency::SuitcaseKey, 3); // another currency: not this counter's business
    std::vector<std::string> shown;
    for (int i = 0; i < 40; ++i) {
        w.Frame();
        shown.push_back(coins->currencyText->text);
    }
    EXPECT_EQ(shown[0], "<sprite index=1> 100");
    EXPECT_EQ(shown[15], "<sprite index=1> 125") << "halfway after a quarter of a second";
    EXPECT_GE(std::set<std::string>(shown.begin(), shown.end()).size(), 28u)
        << "through the figures in between";
    EXPECT_EQ(shown[29], "<sprite index=1> 148");
    EXPECT_EQ(shown.back(), "<sprite index=1> 150");
    EXPECT_EQ(coins->oldValue, 100);
    EXPECT_EQ(coins->newValue, 150);
}

TEST(CurrencyDisplay, DollarsShowCentsAndTheSymbolCanBeLeftOut) {
    DisplayWorld w;
    w.inventory->AddAmount(Currency::Dollar, 1.5);
    CurrencyDisplay* dollars = w.Add(Currency::Dollar);
    CurrencyDisplay* keys = w.Add(Currency::SuitcaseKey);
    keys->includeSymbol = false;
    w.Frame();
    EXPECT_EQ(dollars->currencyText->text, "<sprite index=10> 1.50");
    w.Grant(Currency::Dollar, 0.25);
    w.Grant(Currency::SuitcaseKey, 3);
    w.RunFor(0.6);
    EXPECT_EQ(keys->currencyText->text, "3");
    EXPECT_EQ(dollars->currencyText->text, "<sprite index=10> 1.75");
}

TEST(CurrencyDisplay, AHiddenCounterStopsListening) {
    DisplayWorld w;
    CurrencyDisplay* coins = w.Add(Currency::Coin);
    w.Frame();
    w.log.Clear();
    coins->object().SetActive(false);
    w.Grant(Currency::Coin, 40);
    EXPECT_EQ(w.log.Count(LogLevel::Warning), 0) << "no count animation is started on a hidden counter";
    coins->object().SetActive(true);
    w.Frame();
    EXPECT_EQ(coins->currencyText->text, "<sprite index=1> 40") << "shown again: the current amount";
}

} // namespace
} // namespace sp::test
