#include "persistence/AchievementSaveManager.h"
#include "persistence/BasicCardSaveManager.h"
#include "persistence/DailyRewardSaveManager.h"
#include "persistence/FeatureSaveWorld.h"
#include "persistence/LuckySlotsSaveManager.h"
#include "persistence/MissionSaveManager.h"
#include "persistence/PrizeCardSaveManager.h"
#include "persistence/SuitcaseSaveManager.h"
#include "persistence/SuperSlotsSaveManager.h"
#include "persistence/SuperSpinSaveManager.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

using test::FeatureSaveWorld;

TEST(BasicCardSaveManagerTest, TheUnlockRhythm) {
    FeatureSaveWorld w;
    auto* m = w.Feature<BasicCardSaveManager>();
    BasicCardFeatureSave& bc = w.saveObject().bc;
    // Discovery: the first-time rhythm, a full stack, one count per reward row.
    EXPECT_TRUE(bc.unlockIsFTUE);
    EXPECT_EQ(m->GetUnlocked(), 3);
    EXPECT_EQ(m->GetAvailable(), 10);
    EXPECT_EQ(bc.rc, (std::vector<int>{0, 0}));

    // Rows (1, 3), (2, 2): cards 0-2 unlock one at a time, 3-6 two at a time, then none.
    m->PerformGeneralReset();
    EXPECT_FALSE(bc.unlockIsFTUE);
    EXPECT_EQ(m->GetUnlocked(), 1);
    const int expected[] = {1, 1, 1, 2, 2, 2, 2, 0, 0};
    for (int index = 0; index < 9; ++index) {
        bc.unlockIndex = index;
        EXPECT_EQ(m->GetNumberOfCardsToUnlock(), expected[index]) << "unlockIndex " << index;
    }
    bc.unlockIndex = 0;
    m->AddPlayed(2);
    EXPECT_EQ(bc.p, 2);
    EXPECT_EQ(bc.unlockIndex, 2);
    m->AddAvailable(-1);
    m->AddUnlocked(-1);
    EXPECT_EQ(m->GetAvailable(), 9);
    EXPECT_EQ(m->GetUnlocked(), 0);

    m->RefreshTimer();
    EXPECT_EQ(m->GetRefreshTimeInTicks(), TimerUtility::CurrentTime().AddSeconds(3600).ticks);
    EXPECT_FALSE(m->HasShownTutorial());
    m->SetHasShownTutorial();
    EXPECT_TRUE(m->HasShownTutorial());
}

TEST(SpinAndSlotsSaveManagersTest, DailyResetsSetTheFreeTokens) {
    FeatureSaveWorld w;
    w.inventory->SetCount(Currency::LuckySpin, 10);
    w.inventory->SetCount(Currency::LuckySlots, 12);
    auto* superSpin = w.Feature<SuperSpinSaveManager>();
    EXPECT_EQ(w.inventory->GetCount(Currency::LuckySpin), 3); // a set, not an add
    EXPECT_EQ(w.saveObject().ssp.rc.size(), 2u);
    w.inventory->SetCount(Currency::LuckySpin, 10);
    superSpin->CheckAndPerformGeneralReset(false);
    EXPECT_EQ(w.inventory->GetCount(Currency::LuckySpin), 10); // same day
    w.SetDeviceTime(DateTime::FromParts(2026, 3, 11, 8, 0, 0));
    superSpin->CheckAndPerformGeneralReset(false);
    EXPECT_EQ(w.inventory->GetCount(Currency::LuckySpin), 3);

    auto* luckySlots = w.Feature<LuckySlotsSaveManager>();
    EXPECT_EQ(w.inventory->GetCount(Currency::LuckySlots), 5);
    EXPECT_EQ(w.saveObject().lsl.rc.size(), 3u);
    int jackpot = luckySlots->GetJackpot();
    EXPECT_EQ(jackpot % 500, 0);
    EXPECT_GE(jackpot, 10000000);
    EXPECT_LT(jackpot, 20000000);
    luckySlots->SetMinigameSymbol(SymbolType::Bell);
    EXPECT_EQ(w.saveObject().lsl.miniGameSymbol, SymbolType::Bell);
}

TEST(SpinAndSlotsSaveManagersTest, TheJackpotWrapsPastItsCeiling) {
    FeatureSaveWorld w;
    auto* m = w.Feature<SuperSlotsSaveManager>();
    m->UpdateJackpot(-m->GetJackpot() + 29990000);
    for (int i = 0; i < 200; ++i) {
        w.saveObject().ssl.jackpot = 29990000;
        m->UpdateJackpotRandomly(); // + at least 10000 passes 29999999
        int j = m->GetJackpot();
        ASSERT_GE(j, 1000000);
        ASSERT_LE(j, 9999500);
        ASSERT_EQ(j % 500, 0);
    }
    w.saveObject().ssl.jackpot = 20000000;
    m->UpdateJackpotRandomly();
    EXPECT_GE(m->GetJackpot(), 20010000);
    EXPECT_LE(m->GetJackpot(), 20089500);
}

TEST(SuitcaseSaveManagerTest, KeysTimerAndHalving) {
    FeatureSaveWorld w;
    auto* m = w.Feature<SuitcaseSaveManager>();
    EXPECT_EQ(m->GetNeededKeys(), 5);
    EXPECT_TRUE(m->HasAvailable()); // timer 0: 1970
    EXPECT_EQ(m->HalveTimer(), 0);
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Gift already available, nothing to decrease"));

    EXPECT_TRUE(m->ConsumeTimer());
    EXPECT_EQ(w.saveObject().st.nextSuitcaseTimer, TimerUtility::CurrentTs() + 7200);
    EXPECT_FALSE(m->HasAvailable());
    EXPECT_FALSE(m->ConsumeTimer());
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Cannot consume gift"));

    w.saveObject().st.nextSuitcaseTimer = TimerUtility::CurrentTs() + 101;
    EXPECT_EQ(m->HalveTimer(), 50);
    EXPECT_EQ(w.saveObject().st.nextSuitcaseTimer, TimerUtility::CurrentTs() + 50);
    EXPECT_EQ(m->GetNextTimer(), TimerUtility::ConvertToDateTime(TimerUtility::CurrentTs() + 50));
    w.RunFor(50);
    EXPECT_TRUE(m->HasAvailable());
}

TEST(DailyRewardSaveManagerTest, TheWeek) {
    FeatureSaveWorld w(DateTime::FromParts(2026, 12, 29, 18, 0, 0));
    auto* m = w.Feature<DailyRewardSaveManager>();
    DailyRewardFeatureSave& dl = w.saveObject().dl;
    EXPECT_EQ(dl.lastDay, -1); // nothing on the day of discovery
    EXPECT_FALSE(m->IsAvailable(0));
    ASSERT_TRUE(dl.claimed);
    EXPECT_EQ(dl.claimed->size(), 7u);

    auto nextLoad = [&](DateTime when) {
        w.SetDeviceTime(when);
        m->Reload();
        ASSERT_TRUE(w.RunUntil([m] { return m->isLoaded(); }, 1));
    };
    nextLoad(DateTime::FromParts(2026, 12, 29, 23, 0, 0));
    EXPECT_EQ(dl.lastDay, -1);
    nextLoad(DateTime::FromParts(2026, 12, 30, 9, 0, 0));
    EXPECT_EQ(dl.lastDay, 0);
    EXPECT_TRUE(m->IsAvailable(0));
    m->Claim(0);
    EXPECT_TRUE(m->IsClaimed(0));
    nextLoad(DateTime::FromParts(2026, 12, 31, 9, 0, 0));
    nextLoad(DateTime::FromParts(2027, 1, 1, 0, 5, 0)); // across the new year
    EXPECT_EQ(dl.lastDay, 2);
    EXPECT_TRUE(m->IsClaimed(0));

    nextLoad(DateTime::FromParts(2027, 1, 3, 9, 0, 0)); // a day missed: the week starts over
    EXPECT_EQ(dl.lastDay, 0);
    EXPECT_FALSE(m->IsClaimed(0));
    EXPECT_TRUE(m->IsAvailable(0));

    for (int day = 4; day <= 9; ++day)
        nextLoad(DateTime::FromParts(2027, 1, day, 9, 0, 0));
    EXPECT_EQ(dl.lastDay, 6);
    m->Claim(6);
    nextLoad(DateTime::FromParts(2027, 1, 10, 9, 0, 0)); // after day 6: day 0 again
    EXPECT_EQ(dl.lastDay, 0);
    EXPECT_FALSE(m->IsClaimed(6));
    // A year away on the same calendar day is not "the same day".
    nextLoad(DateTime::FromParts(2028, 1, 10, 9, 0, 0));
    EXPECT_EQ(dl.lastDay, 0);
    EXPECT_EQ(DateTime::FromTicks(dl.rf).Year(), 2028);
}

class MissionSaveManagerTest : public ::testing::Test {
protected:
    FeatureSaveWorld w;
    void SetUp() override {
        Config& c = w.config();
        // Missions by tier, first targets: tier 0 (Basic, LuckySpin, Suitcase), tier 1 (Basic, LuckySpin).
        auto mission = [&](int id, int tier, FeatureEnum target) {
            MissionModel m{id, tier, std::to_string(id), 5, {target}};
            c.missionsByIndex[id] = m;
            c.missionsByTier[tier].push_back(m);
        };
        mission(100, 0, FeatureEnum::Basic);
        mission(101, 0, FeatureEnum::LuckySpin);
        mission(102, 0, FeatureEnum::Suitcase);
        mission(200, 1, FeatureEnum::Basic);
        mission(201, 1, FeatureEnum::LuckySpin);
        mission(300, 2, FeatureEnum::Missions);
        c.missionFtueSets[0] = MissionSet{0, {900, 901}};
        c.missionFtueSets[1] = MissionSet{1, {910}};
        c.missionNumbers = {{1, 2}, {1, 3}};
    }
};

TEST_F(MissionSaveManagerTest, SlotsGrowAtTheMissionNumbers) {
    auto* m = w.Feature<MissionSaveManager>();
    auto& controller = static_cast<MissionSaveController&>(*m->controller);
    std::vector<int> grows;
    for (int p = 0; p <= 20; ++p) {
        w.saveObject().ms.p = p;
        if (controller.ShouldIncreaseMissions()) grows.push_back(p);
    }
    EXPECT_EQ(grows, (std::vector<int>{2, 4, 7, 10, 13}));
}

TEST_F(MissionSaveManagerTest, ScriptedSetsThenRandomOnesWithDistinctTargets) {
    auto* m = w.Feature<MissionSaveManager>();
    MissionFeatureSave& ms = w.saveObject().ms;
    ASSERT_EQ(m->GetNumberOfTiers(), 1);
    ASSERT_TRUE(m->GetProgressByTier(0));
    EXPECT_EQ(m->GetProgressByTier(0)->index, 900); // set 0 at discovery
    EXPECT_EQ(m->GetProgressByTier(1), nullptr);

    ms.p = 1;
    ms.nTiers = 2;
    m->PerformReset(); // set 1 has one mission: its last one fills the second slot
    EXPECT_EQ(ms.progress->at(0).index, 910);
    EXPECT_EQ(ms.progress->at(1).index, 910);

    ms.p = 2; // grows to 3 slots; random from here on
    for (int i = 0; i < 50; ++i) {
        ms.nTiers = 2;
        m->PerformReset();
        ASSERT_EQ(m->GetNumberOfTiers(), 3);
        int t0 = m->GetProgressByTier(0)->index, t1 = m->GetProgressByTier(1)->index;
        EXPECT_NE(t0, 100); // the first mission of tier 0 is never drawn
        EXPECT_TRUE(t0 == 101 || t0 == 102);
        if (t0 == 101)
            EXPECT_EQ(t1, 200); // slot 0 uses the LuckySpin target: slot 1 avoids it
        else
            EXPECT_TRUE(t1 == 200 || t1 == 201);
        EXPECT_EQ(m->GetProgressByTier(2)->index, 300);
    }
    m->AddCountForTier(2, 3);
    m->AddCountForTier(2, 1);
    EXPECT_EQ(m->GetCountForTier(2), 4);
    m->ClaimForTier(2);
    EXPECT_TRUE(m->IsClaimedForTier(2));
    EXPECT_EQ(m->GetCountForTier(7), 0);
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "No mission in slot 7"));
}

TEST(AchievementSaveManagerTest, OneEntryPerConfiguredAchievement) {
    FeatureSaveWorld w;
    w.config().achievementsByIndex[7] = AchievementModel{7, "seven", {}, 3, {}};
    w.config().achievementsByIndex[2] = AchievementModel{2, "two", {}, 1, {}};
    auto* m = w.Feature<AchievementSaveManager>();
    ASSERT_EQ(m->GetAchievementProgresses().size(), 2u);
    EXPECT_EQ(m->GetAchievementProgresses()[0].index, 2);
    EXPECT_EQ(m->GetAchievementProgresses()[1].index, 7);
    m->AddCount(1);
    m->AddCount(1);
    EXPECT_EQ(m->GetCount(1), 2);
    m->Claim(1);
    EXPECT_TRUE(m->IsClaimed(1));
    EXPECT_FALSE(m->IsClaimed(0));
    EXPECT_EQ(m->GetCompletedCount(), 1);
}

TEST(PrizeCardSaveManagerTest, SlotsAndTheCardWaitingForOne) {
    FeatureSaveWorld w;
    auto* m = w.Feature<PrizeCardSaveManager>(false);
    PrizeCardFeatureSave& pr = w.saveObject().pr;
    EXPECT_TRUE(pr.d);   // marked on binding
    EXPECT_NE(pr.gr, 0); // and its (empty) reset stamped
    EXPECT_FALSE(pr.hf);

    EXPECT_EQ(m->AddNewPrize(500, 0).index, 0);
    PrizeCardItem second = m->AddNewPrize(1000, 2);
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.state, PrizeCardState::Locked);
    m->AddNewPrize(250, 1);
    m->ChangeState(0, PrizeCardState::Claimed);
    m->ChangeState(9, PrizeCardState::Claimed); // beyond the list: ignored
    pr.nSlots = 3;
    EXPECT_EQ(m->GetAvailableSlots(), 1); // two cards not claimed
    pr.nSlots = 1;
    EXPECT_EQ(m->GetAvailableSlots(), 0);
    m->IncreaseMaximumSlots();
    EXPECT_EQ(m->GetCurrentMaximumSlots(), 2);

    m->AddBadPrize(2);
    EXPECT_EQ(m->GetBadPrize(), 2);
    m->DismisBadPrize(true);
    EXPECT_EQ(m->GetAllPrizes().size(), 2u);
    EXPECT_EQ(m->GetBadPrize(), -1);
    EXPECT_TRUE(m->IsFirstTimeAround());
    m->ConsumeFirstTimeAround();
    EXPECT_FALSE(m->IsFirstTimeAround());
}

} // namespace
} // namespace sp
