#pragma once

#include "config/AchievementModel.h"
#include "config/AdjoeItemType.h"
#include "config/Cadence.h"
#include "config/FeatureUnlockReq.h"
#include "config/GeneralParams.h"
#include "config/ItemData.h"
#include "config/MissionModel.h"
#include "config/MissionSet.h"
#include "config/RewardData.h"
#include "config/SpinParams.h"
#include "config/SuitcaseParams.h"

#include <map>
#include <vector>

namespace sp {

// Every configuration record of the game, filled once from the tables at start-up.
struct Config {
    GeneralParams general;
    SuitcaseParams suitcase;
    SpinParams luckySpin, superSpin, luckySlots, superSlots;

    // Weighted reward tables.
    std::vector<RewardData> basicCardRewards, mysteryCardRewards, mysteryCardHalfRewards, luckySpinRewards,
        superSpinRewards, luckySlotsRewards, superSlotsRewards, suitcaseRewards;

    // Scripted first-time rewards, indexed by play count. The mystery card lists have no table.
    std::vector<ItemData> basicCardRewards_FTUE, mysteryCardRewards_FTUE, mysteryCardHalfRewards_FTUE,
        luckySpinRewards_FTUE, superSpinRewards_FTUE, luckySlotsRewards_FTUE, superSlotsRewards_FTUE,
        suitcaseRewards_FTUE;

    std::map<int, MissionModel> missionsByIndex;             // regular and first-time missions
    std::map<int, std::vector<MissionModel>> missionsByTier; // regular missions, in table order
    std::map<int, MissionSet> missionFtueSets;               // by set number, 0, 1, 2, ...
    std::vector<Cadence> missionNumbers;

    std::vector<ItemData> payoutSlotPrices; // price of each further prize card slot, in slot order
    std::vector<AdjoeItemType> adjoeItemTypes;
    std::vector<Cadence> basicUnlock, basicUnlock_FTUE;
    std::map<int, AchievementModel> achievementsByIndex; // no table fills it
    std::vector<ItemData> dailyRewards;                  // day 0 first
    std::map<FeatureEnum, FeatureUnlockReq> featureUnlock;
};

} // namespace sp
