#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sp {

float SoundSynth::NoteFrequency(int semitones) {
    return 440.0f * std::pow(2.0f, semitones / 12.0f);
}

std::vector<float> SoundSynth::Render(const std::vector<Note>& notes, float length) {
    std::vector<float> out(static_cast<size_t>(std::max(0.0f, length) * SampleRate), 0.0f);
    uint32_t seed = 0x9E3779B9u;
    for (const Note& n : notes) {
        size_t first = static_cast<size_t>(n.start * SampleRate);
        size_t count = static_cast<size_t>(n.duration * SampleRate);
        double phase = 0;
        float low = 0; // noise filter state
        float cut = 1 - std::exp(-2 * std::numbers::pi_v<float> * n.frequency / SampleRate);
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            float t = static_cast<float>(i) / SampleRate;
            float u = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
            float f =
                n.frequencyEnd > 0 ? n.frequency * std::pow(n.frequencyEnd / n.frequency, u) : n.frequency;
            if (n.vibrato > 0) f *= 1 + n.vibrato * std::sin(2 * std::numbers::pi_v<float> * 6 * t);
            phase += f / SampleRate;
            phase -= std::floor(phase);
            float p = static_cast<float>(phase), v = 0;
            switch (n.wave) {
            case Wave::Sine:
                v = std::sin(2 * std::numbers::pi_v<float> * p);
                break;
            case Wave::Triangle:
                v = 4 * std::abs(p - 0.5f) - 1;
                break;
            case Wave::Square:
                v = p < 0.5f ? 0.6f : -0.6f;
                break;
            case Wave::Saw:
                v = (2 * p - 1) * 0.6f;
                break;
            case Wave::Noise: {
                seed = seed * 1664525u + 1013904223u;
                float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
                low += cut * (white - low);
                v = low * 2.5f;
                break;
            }
            }
            float env = n.attack > 0 ? std::min(1.0f, t / n.attack) : 1.0f;
            if (n.decay > 0) env *= std::exp(-t / n.decay * 1.1f);
            float tail = (count - i) / static_cast<float>(SampleRate);
            env *= std::min(1.0f, tail / 0.004f); // no click at the end
            out[first + i] += v * env * n.volume;
        }
    }
    for (float& s : out)
        s = std::tanh(s * 1.2f) / std::tanh(1.2f);
    return out;
}

void SoundSynth::MakeLoop(std::vector<float>& s, float fade) {
    size_t n = std::min(s.size() / 2, static_cast<size_t>(fade * SampleRate));
    if (n == 0) return;
    size_t keep = s.size() - n;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / n;
        s[i] = s[i] * t + s[keep + i] * (1 - t);
    }
    s.resize(keep);
}

} // namespace sp
