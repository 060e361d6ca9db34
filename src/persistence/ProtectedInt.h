#pragma once

#include "persistence/ProtectedValue.h"

#include <cstdint>

namespace sp {

// An int kept in memory only masked: the stored bits are the value XOR a random key drawn anew
// for every new value (a non-negative 32-bit number). Copies re-mask with a fresh key; moves keep
// the bits as they are. Sums and differences wrap around.
class ProtectedInt : public ProtectedValue<ProtectedInt, int, int32_t> {
public:
    using ProtectedValue::ProtectedValue;

private:
    friend ProtectedValue;
    static constexpr bool KeyOnFirstRead = false;
    static int32_t NewKey();
};

} // namespace sp
