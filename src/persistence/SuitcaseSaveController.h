#pragma once

#include "persistence/RecordController.h"
#include "persistence/SuitcaseFeatureSave.h"
#include "platform/DateTime.h"

namespace sp {

// The suitcase gift's rules: the keys one suitcase needs and the wait before the next one.
class SuitcaseSaveController : public RecordController<SuitcaseFeatureSave, &SaveObject::st> {
public:
    void Discover() override;
    void ForceGeneralReset(const Config&, bool) override {}

    int GetNeededKeys() const { return record().neededKeys; }
    void SetNeededKeys(int n) { record().neededKeys = n; }
    // When the next suitcase may be opened (UTC).
    DateTime GetNextTimer() const;
    // That time has come (server-corrected now).
    bool HasAvailable() const;
    // Opening a suitcase starts the cool-down; false (and an error) when none is available yet.
    bool ConsumeTimer();
    // Halves the remaining wait (after a rewarded video) and returns the new wait in seconds; 0
    // (and an error) when a suitcase is already available.
    int64_t HalveTimer();
};

} // namespace sp
