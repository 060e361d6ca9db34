#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace sp {

// Random (version 4) UUIDs in lower-case hyphenated form, from a generator of their own so that
// event ids never draw on the game's random source. Seeded from it once, so tests repeat.
class UuidSource {
public:
    explicit UuidSource(uint64_t seed) : engine_(seed) {}

    std::string Next();

private:
    std::mt19937_64 engine_;
};

} // namespace sp
