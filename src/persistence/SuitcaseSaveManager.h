#pragma once

#include "persistence/FeatureSaveManager.h"
#include "persistence/SuitcaseSaveController.h"

namespace sp {

// The suitcase gift's save manager: keys per suitcase and the suitcase timer.
class SuitcaseSaveManager : public FeatureSaveManager<SuitcaseSaveManager, SuitcaseSaveController> {
public:
    int GetNeededKeys() const { return Controller().GetNeededKeys(); }
    void SetNeededKeys(int n) { Controller().SetNeededKeys(n); }
    DateTime GetNextTimer() const { return Controller().GetNextTimer(); }
    bool HasAvailable() const { return Controller().HasAvailable(); }
    bool ConsumeTimer() { return Controller().ConsumeTimer(); }
    int64_t HalveTimer() { return Controller().HalveTimer(); }
};

} // namespace sp
