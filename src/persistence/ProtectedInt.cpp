#include "persistence/ProtectedInt.h"

#include "persistence/ProtectedFormat.h"
#include "persistence/ProtectedRandom.h"
#include "platform/Log.h"

#include <functional>
#include <limits>

namespace sp {

namespace {
const char* const kPlainEquals = "Trying to compare ProtectedValue with a basic type value via Equals. This "
                                 "will fail even if the values are "
                                 "identical.";
} // namespace

int32_t ProtectedInt::NewKey() {
    return ProtectedRandom<ProtectedInt>::Source().Range(0, std::numeric_limits<int32_t>::max());
}

void ProtectedInt::Recreate(int value) {
    key = NewKey();
    _value = value ^ key;
}

void ProtectedInt::Set(int value) {
    if (key == 0) key = NewKey();
    _value = value ^ key;
}

ProtectedInt operator+(const ProtectedInt& a, const ProtectedInt& b) {
    // Wraps around like the game's plain ints instead of overflowing.
    return ProtectedInt(static_cast<int>(static_cast<uint32_t>(a.Get()) + static_cast<uint32_t>(b.Get())));
}

ProtectedInt operator-(const ProtectedInt& a, const ProtectedInt& b) {
    return ProtectedInt(static_cast<int>(static_cast<uint32_t>(a.Get()) - static_cast<uint32_t>(b.Get())));
}

int ProtectedInt::CompareTo(int value) const {
    int v = Get();
    return v < value ? -1 : (v > value ? 1 : 0);
}

std::string ProtectedInt::ToString() const {
    return ToString("");
}

std::string ProtectedInt::ToString(std::string_view format) const {
    return ProtectedFormat::Format(static_cast<int64_t>(Get()), format);
}

bool ProtectedInt::Equals(int) const {
    Log::Error(kPlainEquals);
    return false;
}

std::size_t ProtectedInt::GetHashCode() const {
    std::size_t h = std::hash<int32_t>{}(_value);
    return h ^ (std::hash<int32_t>{}(key) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

} // namespace sp
