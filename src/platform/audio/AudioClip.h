#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace sp {

// A sound: mono samples (-1..1) at a sample rate, made by the synthesiser or read from a file.
// Played at a pitch, it is resampled once per pitch (to 1/100) and kept for the mixer.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    // A clip whose samples are made the first time they are needed.
    AudioClip(std::string name, std::function<std::vector<float>()> make, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A WAV or OGG file, or null (with the reason logged).
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    const std::string& name() const { return name_; }
    double length() const {
        return sampleRate_ > 0 ? static_cast<double>(samples().size()) / sampleRate_ : 0;
    }
    const std::vector<float>& samples() const;
    int sampleRate() const { return sampleRate_; }

    // The mixer's form at a pitch (null when the sound output is closed).
    Mix_Chunk* ChunkAt(float pitch);

private:
    struct Chunk {
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    std::string name_;
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> make_;
    int sampleRate_;
    std::map<int, Chunk> chunks_;
};

} // namespace sp
