#pragma once

#include <cstdint>
#include <random>

namespace sp {

// The game's random source. Seeded explicitly in tests (put the seed in the test's name or log).
class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : seed_(seed), engine_(seed) {}

    uint64_t Seed() const { return seed_; }
    void Reseed(uint64_t seed) {
        seed_ = seed;
        engine_.seed(seed);
    }

    // [0, 1)
    double NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    // [min, max] for floats, as game scripts expect of a range.
    float Range(float min, float max) {
        if (max <= min) return min;
        return min + static_cast<float>(NextDouble()) * (max - min);
    }
    // [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
    }
    uint64_t NextU64() { return engine_(); }

private:
    uint64_t seed_;
    std::mt19937_64 engine_;
};

} // namespace sp
