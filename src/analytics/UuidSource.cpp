#include "analytics/UuidSource.h"

namespace sp {

std::string UuidSource::Next() {
    uint64_t hi = engine_();
    uint64_t lo = engine_();
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull; // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull; // RFC 4122 variant
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(36, '-');
    size_t pos = 0;
    for (uint64_t word : {hi, lo})
        for (int shift = 60; shift >= 0; shift -= 4) {
            if (pos == 8 || pos == 13 || pos == 18 || pos == 23) ++pos;
            out[pos++] = digits[(word >> shift) & 0xF];
        }
    return out;
}

} // namespace sp
