#include "persistence/ProtectedDouble.h"

#include "persistence/ProtectedRandom.h"

#include <bit>

namespace sp {

uint64_t ProtectedDouble::NewKey() {
    return std::bit_cast<uint64_t>(ProtectedRandom<ProtectedDouble>::Source().NextDouble());
}

} // namespace sp
