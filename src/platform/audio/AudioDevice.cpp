#include "platform/audio/AudioDevice.h"

#include "platform/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace sp {

namespace {
bool opened = false;
std::string driverName;
int outputFrequency = 22050;
std::vector<bool> used;

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// No sound card and no sound server: go straight to the dummy driver (asking the sound library
// first only fills the terminal with its complaints).
bool NoSoundHere() {
    if (std::getenv("SDL_AUDIODRIVER")) return false;
    if (std::filesystem::exists("/dev/snd")) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && (std::filesystem::exists(std::filesystem::path(runtime) / "pulse/native") ||
                    std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0")))
        return false;
    return !std::getenv("PULSE_SERVER");
}

} // namespace

bool AudioDevice::Open() {
    if (opened) return true;
    if (NoSoundHere()) setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool ok = TryOpen();
    if (!ok) {
        Log::Warning(std::string("no sound device (") + SDL_GetError() + "); using the dummy audio driver");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ok = TryOpen();
    }
    if (!ok) {
        Log::Error(std::string("cannot open sound output: ") + Mix_GetError());
        return false;
    }
    opened = true;
    const char* d = SDL_GetCurrentAudioDriver();
    driverName = d ? d : "";
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&outputFrequency, &format, &channels);
    Mix_AllocateChannels(16);
    used.assign(16, false);
    Log::Info("sound output: " + driverName + " at " + std::to_string(outputFrequency) + " Hz");
    return true;
}

void AudioDevice::Close() {
    if (!opened) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    opened = false;
    used.clear();
    outputFrequency = 22050;
}

bool AudioDevice::isOpen() {
    return opened;
}

const std::string& AudioDevice::driver() {
    return driverName;
}

int AudioDevice::frequency() {
    return outputFrequency;
}

int AudioDevice::AcquireChannel() {
    if (!opened) return -1;
    for (size_t i = 0; i < used.size(); ++i)
        if (!used[i]) {
            used[i] = true;
            return static_cast<int>(i);
        }
    int n = static_cast<int>(used.size());
    Mix_AllocateChannels(n * 2);
    used.resize(n * 2, false);
    used[n] = true;
    return n;
}

void AudioDevice::ReleaseChannel(int channel) {
    if (!opened || channel < 0 || channel >= static_cast<int>(used.size())) return;
    Mix_HaltChannel(channel);
    used[channel] = false;
}

} // namespace sp
