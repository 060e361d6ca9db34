#pragma once

#include "core/AppSingleton.h"

namespace sp {

class SaveObject;

// The game's way to the backend: start-up (server time, profile, wallet and vault), state flags and
// a frame task for every backend use.
class OnlineManager : public AppSingleton<OnlineManager> {
public:
    // The server time has been fetched in this session (cleared on pause).
    bool IsCurrentTimeValid() const { return validServerTime_; }
    // Uploads the save as the player's profile; joins an upload that is already running.
    TaskHandle UploadSave(SaveObject& save);

protected:
    bool validServerTime_ = false;
};

} // namespace sp
