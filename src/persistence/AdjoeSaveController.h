#pragma once

#include "persistence/AdjoeFeatureSave.h"
#include "persistence/RecordController.h"

namespace sp {

// The offerwall's record has no rules of its own: nothing at discovery, after loading or daily.
class AdjoeSaveController : public RecordController<AdjoeFeatureSave, &SaveObject::aj> {
public:
    void ForceGeneralReset(const Config&, bool) override {}
};

} // namespace sp
