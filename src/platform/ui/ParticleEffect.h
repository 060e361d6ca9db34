#pragma once

#include "platform/Random.h"
#include "platform/ui/Graphic.h"

#include <string>
#include <vector>

namespace sp {

// A simple particle effect: pictures emitted from the object's pivot (within an emission box),
// flying out in a cone, pulled by gravity, growing or shrinking and fading over their life.
// Positions are in the object's own space; game time drives it. Its random source is its own,
// seeded by `seed`, so that an effect looks the same every time it plays.
class ParticleEffect : public Graphic {
public:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1, size = 1, rotation = 0, spin = 0;
    };

    std::string sprite = "sparkle";
    bool playOnShown = true;
    bool loop = true;
    float duration = 1.0f; // seconds of emission when not looping
    float rate = 20.0f;    // particles per second while emitting
    int burst = 0;         // particles at once when it starts playing
    int maxParticles = 200;
    float lifetime = 1.0f, lifetimeVariation = 0.3f;
    float speedMin = 200, speedMax = 400; // canvas units per second
    float direction = 90, spread = 60;    // degrees; 90 is up
    Vec2 emitBox{0, 0};                   // particles start anywhere in this box around the pivot
    Vec2 gravity{0, -600};
    float startSize = 40, endSize = 10; // canvas units
    Color startColor = Color::White(), endColor = Color(1, 1, 1, 0);
    float spinMin = -180, spinMax = 180; // degrees per second
    bool unscaledTime = false;
    uint64_t seed = 7;

    void Play();
    void Stop(); // stops emitting; particles alive finish their life
    void Clear();
    bool isEmitting() const { return emitting_; }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Runs the simulation by dt seconds (the effect does it itself every frame).
    void Simulate(float dt);

    ParticleEffect() { raycastTarget = false; }

protected:
    void OnCreated() override;
    void OnShown() override;
    void OnHidden() override;
    void OnUpdate() override;

private:
    void Emit(int count);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0, carry_ = 0;
    Random random_{7};
};

} // namespace sp
