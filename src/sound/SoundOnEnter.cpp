#include "sound/SoundOnEnter.h"

#include "sound/SoundManager.h"

namespace sp {

FrameTask SoundOnEnter::Play() {
    co_await EndOfFrame();
    if (delay > 0) co_await Seconds(delay);
    if (SoundManager::exists()) SoundManager::instance()->PlaySound(soundType, 1, 1);
}

} // namespace sp
