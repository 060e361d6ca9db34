#include "persistence/ProtectedLong.h"

#include "persistence/ProtectedRandom.h"

#include <limits>

namespace sp {

int64_t ProtectedLong::NewKey() {
    Random& r = ProtectedRandom<ProtectedLong>::Source();
    uint64_t upper = static_cast<uint32_t>(r.Range(0, std::numeric_limits<int32_t>::max()));
    uint64_t lower = static_cast<uint32_t>(r.Range(0, std::numeric_limits<int32_t>::max()));
    return static_cast<int64_t>((upper << 32) | lower);
}

} // namespace sp
