#pragma once

#include "persistence/ProtectedValue.h"

#include <cstdint>

namespace sp {

// A double kept in memory only masked: its IEEE-754 bits XOR a random key (the bits of a random
// double from [0, 1)) drawn for every new value. Holds the live inventory amounts.
class ProtectedDouble : public ProtectedValue<ProtectedDouble, double, uint64_t> {
public:
    using ProtectedValue::ProtectedValue;

private:
    friend ProtectedValue;
    static constexpr bool KeyOnFirstRead = false;
    static uint64_t NewKey();
};

} // namespace sp
