#include "analytics/TrackingManager.h"
#include "economy/CurrencyExtensions.h"
#include "economy/CurrencyValueExtensions.h"
#include "persistence/FeatureSaveWorld.h"
#include "support/RecordingAttribution.h"

#include <gtest/gtest.h>

#include <set>

namespace sp {
namespace {

class InventoryTest : public ::testing::Test {
protected:
    test::FeatureSaveWorld w;
    InventoryManager* inv = w.inventory;
    std::shared_ptr<test::RecordingAttribution> attribution = std::make_shared<test::RecordingAttribution>();
    void SetUp() override {
        InstallAttribution::Install(attribution);
        w.Spawn<TrackingManager>("TrackingManager");
        ASSERT_TRUE(inv->isLoaded());
    }
    void Set(Currency c, double amount) { w.saveObject().iv.Item(c).Set(amount); }
};

TEST_F(InventoryTest, CountsAddOneHundredthAndTruncate) {
    Set(Currency::Coin, 12.7);
    EXPECT_EQ(inv->GetCount(Currency::Coin), 12);
    EXPECT_EQ(inv->GetAmount(Currency::Coin), 12.7);
    Set(Currency::SuitcaseKey, 2.9999999);
    EXPECT_EQ(inv->GetCount(Currency::SuitcaseKey), 3);
    EXPECT_EQ(inv->GetAmount(Currency::SuitcaseKey), 3.0); // integer currencies read as counts
    Set(Currency::Dollar, 0.995);
    EXPECT_EQ(inv->GetCount(Currency::Dollar), 1);
}

TEST_F(InventoryTest, AddingFollowsEachCurrencysRule) {
    Set(Currency::Coin, 12.7);
    inv->AddCount(Currency::Coin, -5);
    EXPECT_EQ(inv->GetAmount(Currency::Coin), 7.0); // the fraction is dropped
    Set(Currency::SuitcaseKey, 1);
    inv->AddAmount(Currency::SuitcaseKey, 2.9);
    EXPECT_EQ(inv->GetAmount(Currency::SuitcaseKey), 3.0);
    inv->AddAmount(Currency::Coin, 0.5);
    EXPECT_EQ(inv->GetAmount(Currency::Coin), 7.5);
    inv->SetCount(Currency::LuckySpin, 2);
    inv->AddCount(Currency::LuckySpin, -5); // no bounds: callers check before spending
    EXPECT_EQ(inv->GetAmount(Currency::LuckySpin), -3.0);
    EXPECT_EQ(inv->GetCount(Currency::LuckySpin), -3);
    Set(Currency::LuckySpin, -2.9999999);
    EXPECT_EQ(inv->GetCount(Currency::LuckySpin), -3);
}

TEST_F(InventoryTest, CoinAndDollarGrantsAreTracked) {
    inv->AddAmount(Currency::Dollar, 0.25);
    inv->AddAmount(Currency::Dollar, 0.25);
    EXPECT_EQ(inv->GetAmount(Currency::Dollar), 0.5);
    inv->AddAmount(Currency::Coin, -300);
    inv->AddAmount(Currency::SuitcaseKey, 1);
    inv->AddCount(Currency::Coin, 5); // counts are not tracked
    using Kind = PredefinedAttributionEvent::Kind;
    auto resource = [](Kind kind, const char* currency, double change) {
        return test::AttributionRecord::Of(
            PredefinedAttributionEvent::Make(kind, {"currency", currency, ""}, change));
    };
    EXPECT_EQ(attribution->published, (std::vector<test::AttributionRecord>{
                                          resource(Kind::ResourceGained, "dollars", 0.25),
                                          resource(Kind::ResourceGained, "dollars", 0.25),
                                          resource(Kind::ResourceSpent, "coins", -300),
                                      }));
}

TEST_F(InventoryTest, ACurrencyReadOnceIsSavedFromThenOn) {
    EXPECT_EQ(inv->GetCount(Currency::Card), 0);
    inv->AddCount(Currency::Coin, 40);
    std::string text = w.saveObject().ToJson();
    EXPECT_TRUE(text.starts_with(R"({"iv":{"it":[{"currency":12,"value":0},{"currency":1,"value":40}]},)"))
        << text;
}

TEST(InventoryBeforeLoadTest, CallsFailWithAnError) {
    test::TestWorld w;
    auto* inv = w.Spawn<InventoryManager>("InventoryManager");
    w.Frame();
    EXPECT_FALSE(inv->isLoaded());
    EXPECT_EQ(inv->GetCount(Currency::Coin), 0);
    inv->AddCount(Currency::Coin, 3);
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "InventoryManager used before the save was loaded"));
}

TEST(CurrencyExtensionsTest, RulesPerCurrency) {
    const int icons[] = {10, 1, 6, 7, 0, 4, 3, 0, 5, 5, 0, 0, 8};
    const auto& list = CurrencyExtensions::GetList();
    ASSERT_EQ(list.size(), 13u);
    EXPECT_EQ(&list, &CurrencyExtensions::GetList()); // built once
    for (int i = 0; i < 13; ++i) {
        Currency c = static_cast<Currency>(i);
        EXPECT_EQ(list[static_cast<size_t>(i)], c);
        EXPECT_EQ(CurrencyExtensions::SpriteIndex(c), icons[i]) << i;
        EXPECT_EQ(CurrencyExtensions::IsInteger(c), i > 1) << i;
        EXPECT_STREQ(CurrencyExtensions::GetFormat(c), i == 0 ? "f2" : "f0");
    }
    EXPECT_EQ(CurrencyExtensions::SpriteIndex(Currency::MaxCurrencies), 0);
    EXPECT_EQ(CurrencyValueExtensions::GetString({Currency::Coin, 5000}), "<sprite index=1>5000");
    EXPECT_EQ(CurrencyValueExtensions::GetString({Currency::Dollar, 0.5}), "<sprite index=10>0.50");
    EXPECT_EQ(CurrencyValueExtensions::GetString({Currency::Card, 2.4}), "<sprite index=8>2");
}

TEST(CurrencyExtensionsTest, DecorativeRewards) {
    test::TestWorld w(31337);
    std::set<double> coins;
    std::set<Currency> kinds;
    for (int i = 0; i < 3000; ++i) {
        CurrencyValue v = CurrencyExtensions::GetRandomReward();
        kinds.insert(v.currency);
        if (v.currency == Currency::Coin) {
            coins.insert(v.value);
        } else {
            EXPECT_TRUE(v.value == 3 || v.value == 4) << v.value;
        }
    }
    EXPECT_EQ(kinds, (std::set<Currency>{Currency::Coin, Currency::SuitcaseKey, Currency::LuckySpin,
                                         Currency::LuckySlots}));
    EXPECT_EQ(*coins.begin(), 5000);
    EXPECT_EQ(*coins.rbegin(), 9500);
    EXPECT_EQ(coins.size(), 10u);
}

} // namespace
} // namespace sp
