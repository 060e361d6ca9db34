#include "persistence/MissionSaveController.h"

#include "core/Invariant.h"
#include "platform/Engine.h"
#include "platform/Log.h"

#include <algorithm>

namespace sp {

namespace {
FeatureEnum FirstTarget(const MissionModel& m) {
    return m.targets.empty() ? FeatureEnum::Invalid : m.targets.front();
}
} // namespace

void MissionSaveController::Load(const Config& c, SaveObject& saveObject) {
    RecordController::Load(c, saveObject);
    MissionFeatureSave& ms = record();
    if (ms.hf && ms.d && ms.nTiers == 0) FetchNewMissionSet();
}

bool MissionSaveController::ShouldIncreaseMissions() const {
    long long sum = 0;
    for (const Cadence& row : config->missionNumbers)
        for (int i = 0; i < row.nTimes; ++i) {
            sum += row.nTimes;
            if (sum == record().p) return true;
        }
    return false;
}

MissionProgress MissionSaveController::GetRandomMission(int tier,
                                                        const std::vector<FeatureEnum>* used) const {
    auto it = config->missionsByTier.find(tier);
    const int first = tier == 0 ? 1 : 0; // the first mission of tier 0 is never drawn
    if (it == config->missionsByTier.end() || static_cast<int>(it->second.size()) <= first) {
        Log::Error("No mission to draw for tier " + Invariant::Format(tier));
        return MissionProgress{};
    }
    const std::vector<MissionModel>& missions = it->second;
    Random& random = Engine::Current().random();
    const MissionModel* drawn = nullptr;
    for (int attempt = 0; attempt < 20; ++attempt) {
        drawn = &missions[static_cast<size_t>(random.Range(first, static_cast<int>(missions.size())))];
        if (used ? std::find(used->begin(), used->end(), FirstTarget(*drawn)) == used->end() : attempt == 19)
            break;
    }
    return MissionProgress{drawn->index, 0, false};
}

void MissionSaveController::FetchNewMissionSet() {
    MissionFeatureSave& ms = record();
    if (ms.nTiers < config->general.maxMissions && ShouldIncreaseMissions()) ++ms.nTiers;
    const int slots = std::max(ms.nTiers, 0);
    ms.progress = std::vector<MissionProgress>(static_cast<size_t>(slots));

    auto set = config->missionFtueSets.find(ms.p);
    if (ms.p < static_cast<int>(config->missionFtueSets.size()) && set != config->missionFtueSets.end() &&
        !set->second.indexes.empty()) {
        std::vector<int> ids = set->second.indexes; // short sets repeat their last mission
        while (static_cast<int>(ids.size()) < slots)
            ids.push_back(ids.back());
        for (int j = 0; j < slots; ++j)
            (*ms.progress)[static_cast<size_t>(j)] = MissionProgress{ids[static_cast<size_t>(j)], 0, false};
        return;
    }
    std::vector<FeatureEnum> used;
    for (int t = 0; t < slots; ++t) {
        MissionProgress drawn = GetRandomMission(t, &used);
        (*ms.progress)[static_cast<size_t>(t)] = drawn;
        auto model = config->missionsByIndex.find(drawn.index);
        if (model != config->missionsByIndex.end()) used.push_back(FirstTarget(model->second));
    }
}

MissionProgress* MissionSaveController::GetProgressByTier(int tier) const {
    auto& progress = record().progress;
    if (!progress || tier < 0 || tier >= static_cast<int>(progress->size())) return nullptr;
    return &(*progress)[static_cast<size_t>(tier)];
}

} // namespace sp
