#include "persistence/ProtectedLong.h"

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

int64_t ProtectedLong::NewKey() {
    Random& r = ProtectedRandom<ProtectedLong>::Source();
    uint64_t upper = static_cast<uint32_t>(r.Range(0, std::numeric_limits<int32_t>::max()));
    uint64_t lower = static_cast<uint32_t>(r.Range(0, std::numeric_limits<int32_t>::max()));
    return static_cast<int64_t>((upper << 32) | lower);
}

void ProtectedLong::Recreate(int64_t value) const {
    key = NewKey();
    _value = value ^ key;
}

int64_t ProtectedLong::Get() const {
    if (key == 0) Recreate(0);
    return _value ^ key;
}

void ProtectedLong::Set(int64_t value) {
    if (key == 0) key = NewKey();
    _value = value ^ key;
}

ProtectedLong operator+(const ProtectedLong& a, const ProtectedLong& b) {
    return ProtectedLong(
        static_cast<int64_t>(static_cast<uint64_t>(a.Get()) + static_cast<uint64_t>(b.Get())));
}

ProtectedLong operator-(const ProtectedLong& a, const ProtectedLong& b) {
    return ProtectedLong(
        static_cast<int64_t>(static_cast<uint64_t>(a.Get()) - static_cast<uint64_t>(b.Get())));
}

int ProtectedLong::CompareTo(int64_t value) const {
    int64_t v = Get();
    return v < value ? -1 : (v > value ? 1 : 0);
}

std::string ProtectedLong::ToString() const {
    return ToString("");
}

std::string ProtectedLong::ToString(std::string_view format) const {
    return ProtectedFormat::Format(Get(), format);
}

bool ProtectedLong::Equals(int64_t) const {
    Log::Error(kPlainEquals);
    return false;
}

std::size_t ProtectedLong::GetHashCode() const {
    std::size_t h = std::hash<int64_t>{}(_value);
    return h ^ (std::hash<int64_t>{}(key) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

} // namespace sp
