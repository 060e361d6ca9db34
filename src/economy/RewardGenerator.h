#pragma once

#include "config/AchievementModel.h"
#include "config/Config.h"
#include "core/AppSingleton.h"
#include "economy/Currency.h"
#include "economy/FeaturePlayedDoubleResult.h"
#include "economy/FeaturePlayedResult.h"

#include <string>
#include <vector>

namespace sp {

class CommonSaveController;
class CommonSaveManager;
class SaveObject;
class Text;

// Decides what one play of a feature pays, before anything is shown: the scripted first-time
// list while the feature's play count is below its length, then a weighted draw over the feature's
// reward table.
class RewardGenerator : public AppSingleton<RewardGenerator> {
public:
    FeaturePlayedResult GetBasicRewards(bool withScriptedFtue);
    FeaturePlayedResult GetSuitcaseRewards(bool withScriptedFtue);
    // LuckySpin: the lucky wheel; any other currency: the super wheel.
    FeaturePlayedResult GetSpinRewardIndex(Currency currency, bool withScriptedFtue);
    FeaturePlayedResult GetLuckySpinRewardIndex(bool withScriptedFtue);
    FeaturePlayedResult GeSuperSpinRewardIndex(bool withScriptedFtue);
    // LuckySlots: the lucky slots; any other currency: the super slots.
    FeaturePlayedResult GetSlotsRewardIndex(Currency currency, bool withScriptedFtue);
    FeaturePlayedResult GetLuckySlotsRewardIndex(bool withScriptedFtue);
    FeaturePlayedResult GeSuperSlotsRewardIndex(bool withScriptedFtue);
    // Mystery cards have no reward tables: both lists absent, row 0, not scripted.
    FeaturePlayedDoubleResult GetMysteryRewards(bool withScriptedFtue);
    ItemData GetRewardFromAchievement(const AchievementModel& achievement) const {
        return achievement.reward;
    }

    // A row drawn by weight on the game's random source (the last two arguments are not used).
    static int SelectWeightedReward(const std::vector<RewardData>& rewards,
                                    CommonSaveController* saveController = nullptr,
                                    bool protectionOn = false);
    // The row for a draw r from [0, 100]: the first whose running sum of chances reaches r; row 0
    // when the chances add up to less than r.
    static int PickWeighted(const std::vector<RewardData>& rewards, float r);

    // The choice itself, for a record's play count, a scripted list and a table. With
    // matchScriptedRow a scripted item is also given the first table row of the same item.
    static FeaturePlayedResult Choose(int played, const std::vector<ItemData>& scripted,
                                      const std::vector<RewardData>& table, bool withScriptedFtue,
                                      bool matchScriptedRow);

    // A debugging view: the feature's play count and every row's grant count.
    static void Print(const std::string& name, Text* text, const std::vector<RewardData>& rewards,
                      const CommonSaveManager* saveManager);

private:
    static const Config& config();
    static const SaveObject& saveObject();
};

} // namespace sp
