#include "economy/RewardGenerator.h"
#include "persistence/BasicCardSaveManager.h"
#include "persistence/FeatureSaveWorld.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

using test::Item;
using test::Row;

std::vector<RewardData> Table(std::initializer_list<float> chances) {
    std::vector<RewardData> t;
    int i = 0;
    for (float c : chances)
        t.push_back(Row(Item("row" + std::to_string(i++), {}), c));
    return t;
}

TEST(RewardGeneratorTest, WeightedDrawBoundaries) {
    auto t = Table({10, 20, 70});
    EXPECT_EQ(RewardGenerator::PickWeighted(t, 0.0f), 0);
    EXPECT_EQ(RewardGenerator::PickWeighted(t, 10.0f), 0);
    EXPECT_EQ(RewardGenerator::PickWeighted(t, 10.0001f), 1);
    EXPECT_EQ(RewardGenerator::PickWeighted(t, 30.0f), 1);
    EXPECT_EQ(RewardGenerator::PickWeighted(t, 30.0001f), 2);
    EXPECT_EQ(RewardGenerator::PickWeighted(t, 100.0f), 2);
    auto shortTable = Table({10, 20}); // adds up to 30: the rest goes to row 0
    EXPECT_EQ(RewardGenerator::PickWeighted(shortTable, 50.0f), 0);
    EXPECT_EQ(RewardGenerator::PickWeighted(Table({60, 60, 10}), 100.0f), 1); // row 2 is never reached
}

TEST(RewardGeneratorTest, WeightedDrawsOnTheGameRandomSource) {
    test::TestWorld w(2718);
    auto t = Table({10, 20, 70});
    int counts[3] = {};
    for (int i = 0; i < 20000; ++i)
        ++counts[RewardGenerator::SelectWeightedReward(t)];
    EXPECT_NEAR(counts[0] / 20000.0, 0.10, 0.01);
    EXPECT_NEAR(counts[1] / 20000.0, 0.20, 0.015);
    EXPECT_NEAR(counts[2] / 20000.0, 0.70, 0.015);

    // The same seed gives the same draws.
    std::vector<int> first, second;
    w.random.Reseed(2718);
    for (int i = 0; i < 50; ++i)
        first.push_back(RewardGenerator::SelectWeightedReward(t));
    w.random.Reseed(2718);
    for (int i = 0; i < 50; ++i)
        second.push_back(RewardGenerator::SelectWeightedReward(t));
    EXPECT_EQ(first, second);
}

class RewardGeneratorFeatureTest : public ::testing::Test {
protected:
    test::FeatureSaveWorld w;
    RewardGenerator* gen = nullptr;
    ItemData a = Item("a", {{Currency::Coin, 100}}), b = Item("b", {{Currency::SuitcaseKey, 1}}),
             c = Item("c", {{Currency::LuckySpin, 2}, {Currency::Coin, 50}});
    void SetUp() override {
        gen = w.Spawn<RewardGenerator>("RewardGenerator");
        Config& cfg = w.config();
        cfg.basicCardRewards_FTUE = {a, b, c};
        cfg.basicCardRewards = {Row(c, 100)};
        // The wheel's scripted item "b" is also the item of rows 2 and 5 of its table.
        cfg.luckySpinRewards_FTUE = {b, Item("z", {})};
        cfg.luckySpinRewards = {Row(a, 20), Row(c, 20), Row(b, 20), Row(a, 20), Row(c, 10), Row(b, 10)};
    }
};

TEST_F(RewardGeneratorFeatureTest, ScriptedPlaysComeFirst) {
    for (int play = 0; play < 3; ++play) {
        w.saveObject().bc.p = play;
        FeaturePlayedResult r = gen->GetBasicRewards(true);
        EXPECT_TRUE(r.isFTUE);
        EXPECT_EQ(r.rewardIndex, -1); // always for basic cards
        EXPECT_EQ(r.rewardList, w.config().basicCardRewards_FTUE[static_cast<size_t>(play)].rewards);
    }
    w.saveObject().bc.p = 3;
    FeaturePlayedResult drawn = gen->GetBasicRewards(true);
    EXPECT_FALSE(drawn.isFTUE);
    EXPECT_EQ(drawn.rewardIndex, 0);
    EXPECT_EQ(drawn.rewardList, c.rewards);

    w.saveObject().bc.p = 0;
    FeaturePlayedResult unscripted = gen->GetBasicRewards(false);
    EXPECT_FALSE(unscripted.isFTUE);
    EXPECT_EQ(unscripted.rewardList, c.rewards);
}

TEST_F(RewardGeneratorFeatureTest, AScriptedWheelItemFindsItsFirstTableRow) {
    w.saveObject().lsp.p = 0;
    FeaturePlayedResult r = gen->GetSpinRewardIndex(Currency::LuckySpin, true);
    EXPECT_TRUE(r.isFTUE);
    EXPECT_EQ(r.rewardIndex, 2);
    w.saveObject().lsp.p = 1;
    EXPECT_EQ(gen->GetSpinRewardIndex(Currency::LuckySpin, true).rewardIndex, -1); // "z" is in no row
    // Any other currency is the super wheel, whose table is the fixture's.
    EXPECT_FALSE(gen->GetSpinRewardIndex(Currency::Coin, true).isFTUE);
}

TEST_F(RewardGeneratorFeatureTest, MysteryCardsAndAchievements) {
    FeaturePlayedDoubleResult m = gen->GetMysteryRewards(true);
    EXPECT_FALSE(m.rewardList);
    EXPECT_FALSE(m.partialRewardList);
    EXPECT_EQ(m.rewardIndex, 0);
    EXPECT_FALSE(m.isFTUE);
    AchievementModel achievement{1, "x", b, 3, {}};
    EXPECT_EQ(gen->GetRewardFromAchievement(achievement), b);
}

TEST_F(RewardGeneratorFeatureTest, ADebugViewListsTheCounts) {
    w.config().basicCardRewards = {Row(a, 50), Row(b, 50)};
    auto* basic = w.Feature<BasicCardSaveManager>();
    basic->AddPlayed(7);
    basic->IncrementRewardCount(1);
    auto* label = w.Spawn<Text>("Label");
    RewardGenerator::Print("Basic", label, w.config().basicCardRewards, basic);
    EXPECT_EQ(label->text, "Basic - played: 7\n\n[00] : 0         [01] : 1       \n");
}

} // namespace
} // namespace sp
