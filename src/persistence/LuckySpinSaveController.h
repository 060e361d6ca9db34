#pragma once

#include "persistence/LuckySpinFeatureSave.h"
#include "persistence/RecordController.h"

namespace sp {

// The lucky wheel's rules: discovery sizes the reward counts; the daily reset does nothing (the wheel
// keeps its free-spin refresh time in rf).
class LuckySpinSaveController : public RecordController<LuckySpinFeatureSave, &SaveObject::lsp> {
public:
    void Discover() override;
    void ForceGeneralReset(const Config& config, bool isFirstTime) override;
};

} // namespace sp
