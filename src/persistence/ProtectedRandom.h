#pragma once

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/StaticState.h"

#include <memory>
#include <random>

namespace sp {

// The random source that draws the masking keys of one protected type (T). It is made on first
// use, seeded from the running engine's random source (so that a seeded game draws the same keys),
// or from the device's entropy when no engine runs. Main thread only, like the values themselves.
template <class T> class ProtectedRandom {
public:
    static Random& Source() {
        (void)&reset_;
        if (!source_) {
            uint64_t seed =
                Engine::HasCurrent() ? Engine::Current().random().NextU64() : std::random_device{}();
            source_ = std::make_unique<Random>(seed);
        }
        return *source_;
    }

private:
    static inline std::unique_ptr<Random> source_;
    // A new engine (the next test) seeds a fresh source from its own random source.
    static inline StaticReset reset_{[] { source_.reset(); }};
};

} // namespace sp
