#include "persistence/ProtectedInt.h"

#include "persistence/ProtectedRandom.h"

#include <limits>

namespace sp {

int32_t ProtectedInt::NewKey() {
    return ProtectedRandom<ProtectedInt>::Source().Range(0, std::numeric_limits<int32_t>::max());
}

} // namespace sp
