#include "persistence/MissionSaveManager.h"

#include "core/Invariant.h"
#include "platform/Log.h"

namespace sp {

namespace {
MissionProgress* Slot(MissionProgress* p, int tier) {
    if (!p) Log::Error("No mission in slot " + Invariant::Format(tier));
    return p;
}
} // namespace

void MissionSaveManager::AddCountForTier(int tier, int value) {
    if (MissionProgress* p = Slot(GetProgressByTier(tier), tier)) p->count += value;
}

int MissionSaveManager::GetCountForTier(int tier) const {
    MissionProgress* p = Slot(GetProgressByTier(tier), tier);
    return p ? p->count : 0;
}

void MissionSaveManager::ClaimForTier(int tier) {
    if (MissionProgress* p = Slot(GetProgressByTier(tier), tier)) p->claimed = true;
}

bool MissionSaveManager::IsClaimedForTier(int tier) const {
    MissionProgress* p = Slot(GetProgressByTier(tier), tier);
    return p && p->claimed;
}

} // namespace sp
