#include "platform/audio/AudioClip.h"

#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace sp {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

AudioClip::AudioClip(std::string name, std::function<std::vector<float>()> make, int sampleRate)
    : name_(std::move(name)), make_(std::move(make)), sampleRate_(sampleRate) {}

const std::vector<float>& AudioClip::samples() const {
    if (make_) {
        samples_ = make_();
        make_ = nullptr;
    }
    return samples_;
}

AudioClip::~AudioClip() {
    for (auto& [k, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    SDL_AudioSpec wanted;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &wanted, &buf, &len)) {
        Log::Error("cannot read sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, wanted.format, wanted.channels, wanted.freq, AUDIO_F32SYS, 1, wanted.freq);
    std::vector<Uint8> data(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
    std::copy(buf, buf + len, data.begin());
    SDL_FreeWAV(buf);
    cvt.buf = data.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed) SDL_ConvertAudio(&cvt);
    size_t n = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float);
    std::vector<float> samples(n);
    std::copy_n(reinterpret_cast<const float*>(data.data()), n, samples.begin());
    return std::make_shared<AudioClip>(path, std::move(samples), wanted.freq);
}

Mix_Chunk* AudioClip::ChunkAt(float pitch) {
    if (!AudioDevice::isOpen() || samples().empty()) return nullptr;
    int key = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 4.0f) * 100));
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second.chunk;
    // resample to the output rate, faster or slower by the pitch, into 16-bit stereo
    double step = static_cast<double>(sampleRate_) * key / 100.0 / AudioDevice::frequency();
    size_t frames = static_cast<size_t>(samples_.size() / step);
    Chunk c;
    c.pcm.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        double pos = i * step;
        size_t a = static_cast<size_t>(pos);
        double t = pos - a;
        float s0 = samples_[std::min(a, samples_.size() - 1)],
              s1 = samples_[std::min(a + 1, samples_.size() - 1)];
        float v = static_cast<float>(s0 + (s1 - s0) * t);
        auto pcm = static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32000);
        c.pcm[2 * i] = c.pcm[2 * i + 1] = pcm;
    }
    c.chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * 2));
    auto& slot = chunks_[key];
    slot = std::move(c);
    return slot.chunk;
}

} // namespace sp
