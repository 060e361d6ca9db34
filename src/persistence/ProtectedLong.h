#pragma once

#include "persistence/ProtectedValue.h"

#include <cstdint>

namespace sp {

// A 64-bit integer kept in memory only masked (value XOR a random key drawn for every new value;
// the key is two non-negative 32-bit halves). A default one has no key yet: its first read gives
// it a fresh key for the value 0. Sums and differences wrap around.
class ProtectedLong : public ProtectedValue<ProtectedLong, int64_t, int64_t> {
public:
    using ProtectedValue::ProtectedValue;

private:
    friend ProtectedValue;
    static constexpr bool KeyOnFirstRead = true;
    static int64_t NewKey();
};

} // namespace sp
