#pragma once

#include "platform/audio/AudioClip.h"
#include "sound/SoundType.h"

#include <memory>
#include <vector>

namespace sp {

// One sound of the list set up in the scene.
struct SoundEntry {
    SoundType name = SoundType::Invalid;
    std::shared_ptr<AudioClip> clip;
};

// The sounds the manager plays, set up in the scene.
struct SoundsData {
    std::vector<SoundEntry> list;
};

} // namespace sp
