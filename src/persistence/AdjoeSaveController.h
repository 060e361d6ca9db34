#pragma once

#include "persistence/AdjoeFeatureSave.h"
#include "persistence/CommonSaveController.h"

namespace sp {

// The offerwall's record has no rules of its own: nothing at discovery, after loading or daily.
class AdjoeSaveController : public CommonSaveController {
public:
    void Load(const Config& config, SaveObject& saveObject) override;
    void ForceGeneralReset(const Config&, bool) override {}
};

} // namespace sp
