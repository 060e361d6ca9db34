#pragma once

#include "persistence/AchievementFeatureSave.h"
#include "persistence/CommonSaveController.h"

#include <vector>

namespace sp {

// The achievements' rules: one progress entry per configured achievement, addressed by position.
class AchievementSaveController : public CommonSaveController {
public:
    void Load(const Config& config, SaveObject& saveObject) override;
    void Discover() override;
    void ForceGeneralReset(const Config&, bool) override {}

    AchievementProgress* At(int index) const;

    AchievementFeatureSave& record() const { return *static_cast<AchievementFeatureSave*>(save); }
};

} // namespace sp
