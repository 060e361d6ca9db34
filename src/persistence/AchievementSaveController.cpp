#include "persistence/AchievementSaveController.h"

#include "core/Invariant.h"
#include "platform/Log.h"

namespace sp {

void AchievementSaveController::Discover() {
    std::vector<AchievementProgress> progress;
    for (const auto& [id, model] : config->achievementsByIndex)
        progress.push_back(AchievementProgress{id, 0, false});
    record().progress = std::move(progress);
}

AchievementProgress* AchievementSaveController::At(int index) const {
    auto& progress = record().progress;
    if (!progress || index < 0 || index >= static_cast<int>(progress->size())) {
        Log::Error("No achievement at position " + Invariant::Format(index));
        return nullptr;
    }
    return &(*progress)[static_cast<size_t>(index)];
}

} // namespace sp
