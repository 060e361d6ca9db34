#include "economy/RewardGenerator.h"

#include "config/CsvLoadingManager.h"
#include "core/Invariant.h"
#include "persistence/CommonSaveManager.h"
#include "persistence/SaveManager.h"
#include "platform/ui/Text.h"

namespace sp {

const Config& RewardGenerator::config() {
    return CsvLoadingManager::instance()->config;
}

const SaveObject& RewardGenerator::saveObject() {
    return *SaveManager::instance()->saveObject();
}

int RewardGenerator::PickWeighted(const std::vector<RewardData>& rewards, float r) {
    float sum = 0;
    for (size_t i = 0; i < rewards.size(); ++i) {
        sum += rewards[i].chance;
        if (r <= sum) return static_cast<int>(i);
    }
    return 0;
}

int RewardGenerator::SelectWeightedReward(const std::vector<RewardData>& rewards, CommonSaveController*,
                                          bool) {
    return PickWeighted(rewards, Engine::Current().random().Range(0.0f, 100.0f));
}

FeaturePlayedResult RewardGenerator::Choose(int played, const std::vector<ItemData>& scripted,
                                            const std::vector<RewardData>& table, bool withScriptedFtue,
                                            bool matchScriptedRow) {
    FeaturePlayedResult result;
    if (withScriptedFtue && played >= 0 && played < static_cast<int>(scripted.size())) {
        const ItemData& item = scripted[static_cast<size_t>(played)];
        result.isFTUE = true;
        result.rewardIndex = -1;
        if (matchScriptedRow)
            for (size_t i = 0; i < table.size(); ++i)
                if (table[i].item.nameId == item.nameId) {
                    result.rewardIndex = static_cast<int>(i);
                    break;
                }
        result.rewardList = item.rewards;
        return result;
    }
    if (table.empty()) {
        Log::Error("Reward table is empty; the play pays nothing");
        return result;
    }
    result.rewardIndex = SelectWeightedReward(table);
    result.rewardList = table[static_cast<size_t>(result.rewardIndex)].item.rewards;
    return result;
}

FeaturePlayedResult RewardGenerator::GetBasicRewards(bool withScriptedFtue) {
    return Choose(saveObject().bc.p, config().basicCardRewards_FTUE, config().basicCardRewards,
                  withScriptedFtue, false);
}

FeaturePlayedResult RewardGenerator::GetSuitcaseRewards(bool withScriptedFtue) {
    return Choose(saveObject().st.p, config().suitcaseRewards_FTUE, config().suitcaseRewards,
                  withScriptedFtue, false);
}

FeaturePlayedResult RewardGenerator::GetSpinRewardIndex(Currency currency, bool withScriptedFtue) {
    return currency == Currency::LuckySpin ? GetLuckySpinRewardIndex(withScriptedFtue)
                                           : GeSuperSpinRewardIndex(withScriptedFtue);
}

FeaturePlayedResult RewardGenerator::GetLuckySpinRewardIndex(bool withScriptedFtue) {
    return Choose(saveObject().lsp.p, config().luckySpinRewards_FTUE, config().luckySpinRewards,
                  withScriptedFtue, true);
}

FeaturePlayedResult RewardGenerator::GeSuperSpinRewardIndex(bool withScriptedFtue) {
    return Choose(saveObject().ssp.p, config().superSpinRewards_FTUE, config().superSpinRewards,
                  withScriptedFtue, true);
}

FeaturePlayedResult RewardGenerator::GetSlotsRewardIndex(Currency currency, bool withScriptedFtue) {
    return currency == Currency::LuckySlots ? GetLuckySlotsRewardIndex(withScriptedFtue)
                                            : GeSuperSlotsRewardIndex(withScriptedFtue);
}

FeaturePlayedResult RewardGenerator::GetLuckySlotsRewardIndex(bool withScriptedFtue) {
    return Choose(saveObject().lsl.p, config().luckySlotsRewards_FTUE, config().luckySlotsRewards,
                  withScriptedFtue, true);
}

FeaturePlayedResult RewardGenerator::GeSuperSlotsRewardIndex(bool withScriptedFtue) {
    return Choose(saveObject().ssl.p, config().superSlotsRewards_FTUE, config().superSlotsRewards,
                  withScriptedFtue, true);
}

FeaturePlayedDoubleResult RewardGenerator::GetMysteryRewards(bool) {
    return FeaturePlayedDoubleResult{std::nullopt, std::nullopt, 0, false};
}

void RewardGenerator::Print(const std::string& name, Text* text, const std::vector<RewardData>& rewards,
                            const CommonSaveManager* saveManager) {
    if (!text) return;
    std::string out =
        name + " - played: " + Invariant::Format(saveManager ? saveManager->GetPlayed() : 0) + "\n\n";
    const std::vector<int>* counts = saveManager ? &saveManager->GetRewardCountList() : nullptr;
    for (size_t i = 0; i < rewards.size(); ++i) {
        std::string index = std::to_string(i);
        if (index.size() < 2) index.insert(index.begin(), '0');
        std::string count = counts && i < counts->size() ? std::to_string((*counts)[i]) : "0";
        if (count.size() < 8) count.append(8 - count.size(), ' ');
        out += "[" + index + "] : " + count;
        out += i % 2 == 1 ? "\n" : "  ";
    }
    text->SetText(out);
}

} // namespace sp
