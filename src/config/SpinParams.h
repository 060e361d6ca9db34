#pragma once

#include <cstdint>

namespace sp {

// Parameters of one wheel or slot machine.
struct SpinParams {
    int64_t refreshTimer = 0; // seconds until the free spins come back
    int coinPrice = 0;        // coins per spin; 0 for the super wheel and the super slots
};

} // namespace sp
