#include "platform/ui/ParticleEffect.h"

#include "platform/Engine.h"

#include <cmath>
#include <numbers>

namespace sp {

void ParticleEffect::OnCreated() {
    SetUpdating(true);
}

void ParticleEffect::OnShown() {
    if (playOnShown) Play();
}

void ParticleEffect::OnHidden() {
    emitting_ = false;
    particles_.clear();
}

void ParticleEffect::OnUpdate() {
    Simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleEffect::Play() {
    random_.Reseed(seed);
    emitting_ = true;
    elapsed_ = 0;
    carry_ = 0;
    Emit(burst);
}

void ParticleEffect::Stop() {
    emitting_ = false;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

void ParticleEffect::Emit(int count) {
    Random& rnd = random_;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        float angle = (direction + rnd.Range(-spread / 2, spread / 2)) * std::numbers::pi_v<float> / 180;
        float speed = rnd.Range(speedMin, speedMax);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.position = {rnd.Range(-emitBox.x / 2, emitBox.x / 2), rnd.Range(-emitBox.y / 2, emitBox.y / 2)};
        p.life = std::max(0.05f, lifetime * (1 + rnd.Range(-lifetimeVariation, lifetimeVariation)));
        p.rotation = rnd.Range(0.0f, 360.0f);
        p.spin = rnd.Range(spinMin, spinMax);
        particles_.push_back(p);
    }
}

void ParticleEffect::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
        float t = Clamp01(p.age / p.life);
        p.size = Lerp(startSize, endSize, t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting_) return;
    elapsed_ += dt;
    carry_ += rate * dt;
    int n = static_cast<int>(carry_);
    carry_ -= n;
    Emit(n);
    if (!loop && elapsed_ >= duration) emitting_ = false;
}

} // namespace sp
