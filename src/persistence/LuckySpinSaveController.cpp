#include "persistence/LuckySpinSaveController.h"

#include "persistence/SaveObject.h"

namespace sp {

void LuckySpinSaveController::Load(const Config& c, SaveObject& saveObject) {
    save = &saveObject.lsp;
    MarkLoaded(c);
}

void LuckySpinSaveController::Discover() {
    CheckAndPerformGeneralReset(*config, true);
    InitRewardList(static_cast<int>(config->luckySpinRewards.size()));
}

void LuckySpinSaveController::ForceGeneralReset(const Config&, bool) {
    // nothing resets daily
}

} // namespace sp
