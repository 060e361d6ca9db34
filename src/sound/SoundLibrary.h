#pragma once

#include "sound/SoundsData.h"

namespace sp {

// The game's sounds, one clip for every sound type, made by the synthesiser when first asked for
// (the same clips for the whole run).
struct SoundLibrary {
    static const SoundsData& GameSounds();
    static std::shared_ptr<AudioClip> Make(SoundType type);
};

} // namespace sp
