#pragma once

#include "core/AppSingleton.h"

namespace sp {

struct PlayerProfileSave;

// Holds the player-profile part of the loaded save record.
class PlayerProfileManager : public AppSingleton<PlayerProfileManager> {
public:
    PlayerProfileSave* profileSave() const { return profileSave_; }
    bool isLoaded() const { return profileSave_ != nullptr; }
    // Takes the record again once the save is there (after a reset of the save).
    void Reload();

protected:
    void OnCreated() override;

private:
    FrameTask Load();

    PlayerProfileSave* profileSave_ = nullptr;
    TaskHandle loading_;
};

} // namespace sp
