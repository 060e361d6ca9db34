#include "platform/audio/AudioSource.h"

#include "platform/Engine.h"
#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>

namespace sp {

void AudioSource::OnCreated() {
    channel_ = AudioDevice::AcquireChannel();
}

void AudioSource::OnDestroyed() {
    if (channel_ >= 0) AudioDevice::ReleaseChannel(channel_);
    channel_ = -1;
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    ++playCount_;
    playing_ = true;
    startedAt_ = engine().time().unscaledTime;
    if (channel_ < 0 && isCreated()) channel_ = AudioDevice::AcquireChannel();
    if (channel_ < 0) return;
    if (Mix_Chunk* chunk = clip->ChunkAt(pitch)) {
        Mix_Volume(channel_, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        Mix_PlayChannel(channel_, chunk, loop ? -1 : 0);
    }
}

void AudioSource::Stop() {
    if (channel_ >= 0 && AudioDevice::isOpen()) Mix_HaltChannel(channel_);
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (channel_ >= 0 && AudioDevice::isOpen()) return Mix_Playing(channel_) != 0;
    if (loop) return true;
    double length = clip->length() / std::max(0.1f, pitch);
    return engine().time().unscaledTime - startedAt_ < length;
}

} // namespace sp
