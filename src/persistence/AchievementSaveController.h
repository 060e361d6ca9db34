#pragma once

#include "persistence/AchievementFeatureSave.h"
#include "persistence/RecordController.h"

#include <vector>

namespace sp {

// The achievements' rules: one progress entry per configured achievement, addressed by position.
class AchievementSaveController : public RecordController<AchievementFeatureSave, &SaveObject::ac> {
public:
    void Discover() override;
    void ForceGeneralReset(const Config&, bool) override {}

    AchievementProgress* At(int index) const;
};

} // namespace sp
