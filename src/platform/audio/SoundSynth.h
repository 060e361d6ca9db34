#pragma once

#include <vector>

namespace sp {

// A small synthesiser for the game's sounds: notes of simple waves (or filtered noise) with a
// pitch glide and a struck envelope (quick attack, exponential decay), mixed into mono samples.
struct SoundSynth {
    static constexpr int SampleRate = 22050;
    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    struct Note {
        float start = 0;        // seconds
        float duration = 0.1f;  // seconds
        float frequency = 440;  // Hz at the start (noise: the low-pass cut-off)
        float frequencyEnd = 0; // Hz at the end; 0: no glide
        Wave wave = Wave::Sine;
        float volume = 0.5f;
        float attack = 0.004f; // seconds
        float decay = 0.15f;   // seconds for the level to fall to a third; 0: held
        float vibrato = 0;     // depth, as a fraction of the frequency (6 Hz)
    };

    // Mixes the notes into length seconds of samples (softly limited to -1..1).
    static std::vector<float> Render(const std::vector<Note>& notes, float length);
    // Makes a sound loop without a click: the last fade seconds fade into the first.
    static void MakeLoop(std::vector<float>& samples, float fade);
    static float NoteFrequency(int semitonesFromA4);
};

} // namespace sp
