#pragma once

#include "config/Config.h"
#include "persistence/FeatureSave.h"

#include <cstdint>

namespace sp {

class SaveObject;

// Binds one feature's record and holds the feature's rules: what discovery sets up, what runs
// after each load and what the once-per-day ("general") reset does.
class CommonSaveController {
public:
    virtual ~CommonSaveController() = default;

    FeatureSave* save = nullptr;    // the bound record; stays null for a feature without one
    const Config* config = nullptr; // the game's configuration, set by Load

    // Binds the feature's record from the save object.
    virtual void Load(const Config& config, SaveObject& saveObject) = 0;
    virtual void Discover() {}
    virtual void AfterLoad() {}
    virtual void AddPlayed(int diff) {
        if (save) save->p += diff;
    }
    // The feature's daily reset.
    virtual void ForceGeneralReset(const Config& config, bool isFirstTime) = 0;

    bool isLoaded() const { return loaded_; }

    // Resets when the last reset lies on an earlier UTC calendar day than now (server-corrected)
    // and stamps the reset time; requests a save in any case.
    void CheckAndPerformGeneralReset(const Config& config, bool firstTime);

    // rc = n zeros.
    void InitRewardList(int n);
    int64_t GetLastGeneralReset() const { return save ? save->gr : 0; }
    void SetLastGeneralReset(int64_t ticks) {
        if (save) save->gr = ticks;
    }
    // A random integer from min (inclusive) to max (exclusive), rounded down to a multiple of even.
    static int GetRandomValue(int min, int max, int even);

protected:
    void MarkLoaded(const Config& c) {
        config = &c;
        loaded_ = true;
    }

private:
    bool loaded_ = false;
};

} // namespace sp
