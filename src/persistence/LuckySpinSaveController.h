#pragma once

#include "persistence/CommonSaveController.h"
#include "persistence/LuckySpinFeatureSave.h"

namespace sp {

// The lucky wheel's rules: discovery sizes the reward counts; the daily reset does nothing (the wheel
// keeps its free-spin refresh time in rf).
class LuckySpinSaveController : public CommonSaveController {
public:
    void Load(const Config& config, SaveObject& saveObject) override;
    void Discover() override;
    void ForceGeneralReset(const Config& config, bool isFirstTime) override;
};

} // namespace sp
