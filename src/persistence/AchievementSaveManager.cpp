#include "persistence/AchievementSaveManager.h"

#include <algorithm>

namespace sp {

namespace {
const std::vector<AchievementProgress> kNone;
}

const std::vector<AchievementProgress>& AchievementSaveManager::GetAchievementProgresses() const {
    const auto& progress = Controller().record().progress;
    return progress ? *progress : kNone;
}

void AchievementSaveManager::AddCount(int index) {
    if (AchievementProgress* a = Controller().At(index)) a->count += 1;
}

int AchievementSaveManager::GetCount(int index) const {
    AchievementProgress* a = Controller().At(index);
    return a ? a->count : 0;
}

void AchievementSaveManager::Claim(int index) {
    if (AchievementProgress* a = Controller().At(index)) a->claimed = true;
}

bool AchievementSaveManager::IsClaimed(int index) const {
    AchievementProgress* a = Controller().At(index);
    return a && a->claimed;
}

int AchievementSaveManager::GetCompletedCount() const {
    const auto& list = GetAchievementProgresses();
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const AchievementProgress& a) { return a.claimed; }));
}

} // namespace sp
