#pragma once

#include "core/AppSingleton.h"

namespace sp {

// Owns the player's save object: receives it from the backend (or the local file offline) and
// writes it back on a cool-down and on pause.
class SaveManager : public AppSingleton<SaveManager> {
public:
    // The manager exists and its save object has been loaded.
    static bool exists() {
        SaveManager* m = instanceOrNull();
        return m && m->saveLoaded_;
    }

protected:
    bool saveLoaded_ = false;
};

} // namespace sp
