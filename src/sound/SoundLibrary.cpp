#include "sound/SoundLibrary.h"

#include "platform/audio/SoundSynth.h"

namespace sp {

namespace {

using Note = SoundSynth::Note;
using Wave = SoundSynth::Wave;

float N(int semitonesFromA4) {
    return SoundSynth::NoteFrequency(semitonesFromA4);
}

Note Tone(float start, float duration, float f, Wave w, float vol, float decay, float glideTo = 0) {
    Note n;
    n.start = start;
    n.duration = duration;
    n.frequency = f;
    n.frequencyEnd = glideTo;
    n.wave = w;
    n.volume = vol;
    n.decay = decay;
    return n;
}

// A bell: a few inharmonic partials that die away at different speeds.
void Bell(std::vector<Note>& out, float start, float f, float vol, float length) {
    out.push_back(Tone(start, length, f, Wave::Sine, vol, length * 0.35f));
    out.push_back(Tone(start, length * 0.7f, f * 2.76f, Wave::Sine, vol * 0.35f, length * 0.18f));
    out.push_back(Tone(start, length * 0.5f, f * 5.4f, Wave::Sine, vol * 0.15f, length * 0.08f));
}

std::vector<float> Intro() {
    // four bars of a bright loop: chords C, Am, F, G with bass and a plucked melody, 112 bpm
    const float beat = 60.0f / 112;
    std::vector<Note> n;
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    const int bass[4] = {-21, -24, -28, -26};
    const int melody[16] = {3, 7, 10, 7, 3, 7, 12, 10, 0, 3, 8, 7, 2, 5, 10, 14};
    for (int bar = 0; bar < 4; ++bar) {
        float t0 = bar * 4 * beat;
        for (int k = 0; k < 3; ++k)
            n.push_back(Tone(t0, 4 * beat, N(chords[bar][k]), Wave::Triangle, 0.07f, 2.5f));
        for (int b = 0; b < 4; ++b) {
            n.push_back(Tone(t0 + b * beat, beat * 0.9f, N(bass[bar]), Wave::Sine, 0.28f, 0.35f));
            n.push_back(Tone(t0 + b * beat + beat / 2, 0.05f, 6000, Wave::Noise, 0.05f, 0.02f)); // hat
            Note m = Tone(t0 + b * beat, beat * 0.95f, N(melody[bar * 4 + b]), Wave::Square, 0.08f, 0.25f);
            m.vibrato = 0.004f;
            n.push_back(m);
        }
    }
    return SoundSynth::Render(n, 16 * beat);
}

std::vector<float> Scratching() {
    // rough paper: band-limited noise whose level wobbles like a hand going back and forth
    std::vector<Note> n;
    for (int i = 0; i < 8; ++i) {
        Note s = Tone(i * 0.15f, 0.2f, 2600 + (i % 3) * 500.0f, Wave::Noise, 0.22f + (i % 2) * 0.08f, 0.12f);
        s.attack = 0.03f;
        n.push_back(s);
    }
    auto samples = SoundSynth::Render(n, 1.25f);
    SoundSynth::MakeLoop(samples, 0.05f);
    return samples;
}

std::vector<float> Samples(SoundType type) {
    std::vector<Note> n;
    switch (type) {
    case SoundType::NeutralClick:
        n.push_back(Tone(0, 0.06f, 1100, Wave::Sine, 0.5f, 0.02f, 700));
        return SoundSynth::Render(n, 0.07f);
    case SoundType::PositiveClick:
        n.push_back(Tone(0, 0.06f, N(3), Wave::Triangle, 0.5f, 0.04f));
        n.push_back(Tone(0.05f, 0.09f, N(10), Wave::Triangle, 0.5f, 0.05f));
        return SoundSynth::Render(n, 0.15f);
    case SoundType::NegativeClick:
        n.push_back(Tone(0, 0.08f, N(-5), Wave::Square, 0.35f, 0.06f));
        n.push_back(Tone(0.07f, 0.14f, N(-10), Wave::Square, 0.35f, 0.08f));
        return SoundSynth::Render(n, 0.22f);
    case SoundType::CloseClick:
        n.push_back(Tone(0, 0.08f, 900, Wave::Triangle, 0.5f, 0.03f, 400));
        return SoundSynth::Render(n, 0.09f);
    case SoundType::DoubleClick:
        n.push_back(Tone(0, 0.05f, 1300, Wave::Sine, 0.45f, 0.02f));
        n.push_back(Tone(0.08f, 0.05f, 1700, Wave::Sine, 0.45f, 0.02f));
        return SoundSynth::Render(n, 0.14f);
    case SoundType::TransitionClick: {
        Note w = Tone(0, 0.3f, 900, Wave::Noise, 0.35f, 0, 3500);
        w.attack = 0.12f;
        n.push_back(w);
        return SoundSynth::Render(n, 0.32f);
    }
    case SoundType::Purchase:
        Bell(n, 0, N(3), 0.35f, 0.35f);
        Bell(n, 0.08f, N(7), 0.35f, 0.35f);
        Bell(n, 0.16f, N(10), 0.35f, 0.6f);
        return SoundSynth::Render(n, 0.8f);
    case SoundType::Coins:
        n.push_back(Tone(0, 0.18f, 2093, Wave::Sine, 0.4f, 0.06f));
        n.push_back(Tone(0.03f, 0.2f, 3136, Wave::Sine, 0.3f, 0.07f));
        return SoundSynth::Render(n, 0.24f);
    case SoundType::Ding:
        Bell(n, 0, N(15), 0.5f, 1.3f);
        return SoundSynth::Render(n, 1.35f);
    case SoundType::Victory: {
        const int up[4] = {3, 7, 10, 15};
        for (int i = 0; i < 4; ++i)
            n.push_back(Tone(i * 0.11f, 0.16f, N(up[i]), Wave::Square, 0.18f, 0.12f));
        for (int k : {3, 7, 10, 15})
            n.push_back(Tone(0.45f, 0.7f, N(k), Wave::Triangle, 0.16f, 0.5f));
        Bell(n, 0.45f, N(27), 0.15f, 0.8f);
        return SoundSynth::Render(n, 1.2f);
    }
    case SoundType::Scratching:
        return Scratching();
    case SoundType::Intro:
        return Intro();
    case SoundType::WinningNumber:
        Bell(n, 0, N(10), 0.3f, 0.4f);
        Bell(n, 0.1f, N(14), 0.3f, 0.4f);
        Bell(n, 0.2f, N(17), 0.3f, 0.7f);
        return SoundSynth::Render(n, 0.9f);
    case SoundType::SpecialPop1:
        n.push_back(Tone(0, 0.12f, 700, Wave::Sine, 0.6f, 0.05f, 180));
        n.push_back(Tone(0, 0.03f, 3000, Wave::Noise, 0.2f, 0.01f));
        return SoundSynth::Render(n, 0.13f);
    case SoundType::SpinningWheel1:
        n.push_back(Tone(0, 0.018f, 4000, Wave::Noise, 0.45f, 0.006f));
        n.push_back(Tone(0, 0.02f, 2200, Wave::Sine, 0.3f, 0.008f));
        return SoundSynth::Render(n, 0.025f);
    case SoundType::Slots1:
        n.push_back(Tone(0, 0.03f, 1200, Wave::Triangle, 0.45f, 0.01f, 900));
        n.push_back(Tone(0, 0.02f, 2500, Wave::Noise, 0.2f, 0.008f));
        return SoundSynth::Render(n, 0.035f);
    case SoundType::Invalid:
        break;
    }
    return {};
}

} // namespace

std::shared_ptr<AudioClip> SoundLibrary::Make(SoundType type) {
    if (type == SoundType::Invalid) return nullptr;
    return std::make_shared<AudioClip>(SoundTypeName(type),
                                       std::function<std::vector<float>()>([type] { return Samples(type); }),
                                       SoundSynth::SampleRate);
}

const SoundsData& SoundLibrary::GameSounds() {
    static const SoundsData data = [] {
        SoundsData d;
        for (SoundType t :
             {SoundType::NeutralClick, SoundType::PositiveClick, SoundType::NegativeClick,
              SoundType::CloseClick, SoundType::DoubleClick, SoundType::TransitionClick, SoundType::Purchase,
              SoundType::Coins, SoundType::Ding, SoundType::Victory, SoundType::Scratching, SoundType::Intro,
              SoundType::WinningNumber, SoundType::SpecialPop1, SoundType::SpinningWheel1, SoundType::Slots1})
            d.list.push_back({t, Make(t)});
        return d;
    }();
    return data;
}

} // namespace sp
