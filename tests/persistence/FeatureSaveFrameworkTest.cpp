#include "persistence/AchievementSaveManager.h"
#include "persistence/AdjoeSaveManager.h"
#include "persistence/BasicCardSaveManager.h"
#include "persistence/DailyRewardSaveManager.h"
#include "persistence/FeatureSaveMap.h"
#include "persistence/FeatureSaveWorld.h"
#include "persistence/LuckySlotsSaveManager.h"
#include "persistence/LuckySpinSaveManager.h"
#include "persistence/MissionSaveManager.h"
#include "persistence/MysteryCardSaveManager.h"
#include "persistence/PrizeCardSaveManager.h"
#include "persistence/SuitcaseSaveManager.h"
#include "persistence/SuperSlotsSaveManager.h"
#include "persistence/SuperSpinSaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace sp {
namespace {

using test::FeatureSaveWorld;

// Counts the daily resets of the basic cards: each one refills the available cards.
struct ResetProbe {
    FeatureSaveWorld& w;
    BasicCardSaveManager* m;
    bool Reset() {
        bool reset = w.saveObject().bc.available == w.config().general.maxAvailableCards;
        w.saveObject().bc.available = 0;
        return reset;
    }
};

TEST(FeatureSaveFrameworkTest, TheLoadWaitsForConfigurationSaveAndInventory) {
    test::TestWorld w;
    auto* csv = w.engine.Build([&] {
        auto* c = w.engine.CreateObject("Csv")->AddComponent<test::HandConfig>();
        return c;
    });
    csv->loadingFinished = false;
    auto* m = w.Spawn<LuckySpinSaveManager>("LuckySpinSaveManager");
    w.Frames(3);
    EXPECT_FALSE(LuckySpinSaveManager::exists());
    csv->loadingFinished = true;
    auto* save = w.Spawn<SaveManager>("SaveManager");
    w.Frames(3);
    save->LoadSaveFromServer(SaveObject());
    w.Frames(3);
    EXPECT_FALSE(LuckySpinSaveManager::exists()); // still waits for the inventory
    w.Spawn<InventoryManager>("InventoryManager");
    ASSERT_TRUE(w.RunUntil([&] { return m->isLoaded(); }, 2));
    EXPECT_EQ(LuckySpinSaveManager::instance(), m);
    EXPECT_TRUE(m->IsDiscovered());
}

TEST(FeatureSaveFrameworkTest, ANewRecordIsResetOnceOnItsFirstDay) {
    FeatureSaveWorld w;
    auto* m = w.Feature<BasicCardSaveManager>();
    ResetProbe probe{w, m};
    EXPECT_TRUE(probe.Reset()); // discovery, first time
    EXPECT_EQ(DateTime::FromTicks(w.saveObject().bc.gr).Date(), DateTime::FromParts(2026, 3, 10));
    m->Reload();
    w.RunUntil([m] { return m->isLoaded(); });
    EXPECT_FALSE(probe.Reset()); // the same day: nothing
    w.SetDeviceTime(DateTime::FromParts(2026, 3, 10, 23, 59, 59));
    m->CheckAndPerformGeneralReset(false);
    EXPECT_FALSE(probe.Reset());
    w.SetDeviceTime(DateTime::FromParts(2026, 3, 11, 0, 0, 1));
    m->CheckAndPerformGeneralReset(false);
    EXPECT_TRUE(probe.Reset()); // past midnight
    m->CheckAndPerformGeneralReset(false);
    EXPECT_FALSE(probe.Reset());
}

TEST(FeatureSaveFrameworkTest, TheDailyResetFollowsTheServerCorrectedClockAcrossTheNewYear) {
    // The device runs an hour ahead of the server: the game's day changes at the server's midnight.
    FeatureSaveWorld w(DateTime::FromParts(2026, 12, 31, 10, 0, 0));
    TimerUtility::SetServerDateTime(DateTime::FromParts(2026, 12, 31, 9, 0, 0));
    auto* m = w.Feature<BasicCardSaveManager>();
    ResetProbe probe{w, m};
    EXPECT_TRUE(probe.Reset());
    w.SetDeviceTime(DateTime::FromParts(2027, 1, 1, 0, 30, 0)); // server: 23:30 on 31 December
    m->CheckAndPerformGeneralReset(false);
    EXPECT_FALSE(probe.Reset());
    w.SetDeviceTime(DateTime::FromParts(2027, 1, 1, 1, 0, 1)); // server: just past midnight on 1 January
    m->CheckAndPerformGeneralReset(false);
    EXPECT_TRUE(probe.Reset()); // day 1 of 2027 comes after day 365 of 2026
    EXPECT_EQ(w.saveObject().bc.gr, TimerUtility::CurrentTime().ticks); // stamped with the server's time
    EXPECT_EQ(DateTime::FromTicks(w.saveObject().bc.gr).Year(), 2027);
}

TEST(FeatureSaveFrameworkTest, DiscoveryNeedsTheFeatureAndStartAvailabilityGivesIt) {
    FeatureSaveWorld w;
    auto* m = w.Feature<LuckySpinSaveManager>(false);
    EXPECT_FALSE(m->HaveFeature());
    w.saveObject().lsp.d = true;
    EXPECT_FALSE(m->IsDiscovered()); // discovered but not owned
    w.saveObject().lsp.d = false;
    EXPECT_TRUE(w.saveObject().lsp.rc.empty());
    m->SetHaveFeature();
    m->Discover();
    EXPECT_TRUE(m->IsDiscovered());
    EXPECT_EQ(w.saveObject().lsp.rc, std::vector<int>{0}); // sized to the wheel's table

    m->IncrementRewardCount(0);
    m->IncrementRewardCount(0);
    EXPECT_EQ(m->GetRewardCountList(), std::vector<int>{2});
    m->IncrementRewardCount(1); // outside the table: logged, nothing counted
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Reward count index 1 outside the 1 counted rows"));
    m->ResetRewardCount();
    EXPECT_EQ(m->GetRewardCountList(), std::vector<int>{0});
    m->AddPlayed(4);
    EXPECT_EQ(m->GetPlayed(), 4);
    m->ResetPlayed();
    EXPECT_EQ(m->GetPlayed(), 0);
    EXPECT_GT(w.save->saveCounter, 0);
}

TEST(FeatureSaveFrameworkTest, RandomValuesAreMultiplesInTheRange) {
    FeatureSaveWorld w;
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = CommonSaveController::GetRandomValue(10000, 90000, 500);
        ASSERT_EQ(v % 500, 0);
        ASSERT_GE(v, 10000);
        ASSERT_LE(v, 89500);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 160u); // every multiple from 10000 to 89500 turns up
}

TEST(FeatureSaveFrameworkTest, MysteryCardsKeepNoRecord) {
    FeatureSaveWorld w;
    auto* m = w.Feature<MysteryCardSaveManager>();
    EXPECT_TRUE(MysteryCardSaveManager::exists());
    m->AddPlayed(3);
    m->IncrementRewardCount(0);
    EXPECT_EQ(m->GetPlayed(), 0);
    EXPECT_FALSE(m->HaveFeature());
    EXPECT_TRUE(m->GetRewardCountList().empty());
    EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
}

TEST(FeatureSaveFrameworkTest, TheFeatureMapMakesFreshRecords) {
    EXPECT_EQ(FeatureSaveMap::GenerateSaveInstance(FeatureEnum::Basic)->type(), FeatureEnum::Basic);
    EXPECT_EQ(FeatureSaveMap::GenerateSaveInstance(FeatureEnum::Mystery)->type(), FeatureEnum::Mystery);
    EXPECT_EQ(FeatureSaveMap::GenerateSaveInstance(FeatureEnum::SuperSpin)->type(), FeatureEnum::SuperSpin);
    EXPECT_EQ(FeatureSaveMap::GenerateSaveInstance(FeatureEnum::Suitcase), nullptr);
    EXPECT_EQ(FeatureSaveMap::featureMap().size(), 4u);
}

TEST(FeatureSaveFrameworkTest, ResetAllStartsTheFeaturesOver) {
    FeatureSaveWorld w;
    auto* basic = w.Feature<BasicCardSaveManager>();
    basic->AddPlayed(40);
    w.inventory->SetCount(Currency::Coin, 500);
    w.save->ResetAll();
    ASSERT_TRUE(w.RunUntil([&] { return basic->isLoaded() && w.inventory->isLoaded(); }, 2));
    EXPECT_EQ(basic->GetPlayed(), 0);
    EXPECT_TRUE(basic->IsDiscovered());
    EXPECT_EQ(basic->GetAvailable(), 10); // discovered again, with its first-time reset
    EXPECT_EQ(w.inventory->GetCount(Currency::Coin), 0);
}

TEST(FeatureSaveFrameworkTest, ResetAllLoadsEveryFeatureSaveAgain) {
    FeatureSaveWorld w;
    w.config().achievementsByIndex[4] = AchievementModel{4, "four", {}, 2, {}};
    auto* achievements = w.Feature<AchievementSaveManager>();
    const std::vector<CommonSaveManager*> all{achievements,
                                              w.Feature<MysteryCardSaveManager>(),
                                              w.Feature<AdjoeSaveManager>(),
                                              w.Feature<BasicCardSaveManager>(),
                                              w.Feature<DailyRewardSaveManager>(),
                                              w.Feature<LuckySlotsSaveManager>(),
                                              w.Feature<LuckySpinSaveManager>(),
                                              w.Feature<MissionSaveManager>(),
                                              w.Feature<PrizeCardSaveManager>(),
                                              w.Feature<SuitcaseSaveManager>(),
                                              w.Feature<SuperSlotsSaveManager>(),
                                              w.Feature<SuperSpinSaveManager>()};
    std::vector<const CommonSaveController*> before;
    for (CommonSaveManager* m : all)
        before.push_back(m->controller.get());
    achievements->AddCount(0);
    achievements->Claim(0);

    w.save->ResetAll();
    ASSERT_TRUE(w.RunUntil(
        [&] {
            return std::all_of(all.begin(), all.end(), [](CommonSaveManager* m) { return m->isLoaded(); });
        },
        2));
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_NE(all[i]->controller.get(), before[i]) << "manager " << i << " bound a new controller";
    // The fresh record is discovered again: one new entry per configured achievement.
    EXPECT_TRUE(w.saveObject().ac.hf);
    EXPECT_TRUE(achievements->IsDiscovered());
    ASSERT_EQ(achievements->GetAchievementProgresses().size(), 1u);
    EXPECT_EQ(achievements->GetAchievementProgresses()[0].index, 4);
    EXPECT_EQ(achievements->GetCount(0), 0);
    EXPECT_FALSE(achievements->IsClaimed(0));
}

} // namespace
} // namespace sp
