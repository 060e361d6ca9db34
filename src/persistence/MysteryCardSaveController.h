#pragma once

#include "persistence/CommonSaveController.h"

namespace sp {

// Mystery cards keep no record in the save object: the controller binds nothing.
class MysteryCardSaveController : public CommonSaveController {
public:
    void Load(const Config& config, SaveObject&) override { MarkLoaded(config); }
    void AddPlayed(int) override {}
    void ForceGeneralReset(const Config&, bool) override {}
};

} // namespace sp
