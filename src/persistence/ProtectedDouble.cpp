#include "persistence/ProtectedDouble.h"

#include "persistence/ProtectedFormat.h"
#include "persistence/ProtectedRandom.h"
#include "platform/Log.h"

#include <bit>
#include <cmath>
#include <functional>

namespace sp {

namespace {
const char* const kPlainEquals = "Trying to compare ProtectedValue with a basic type value via Equals. This "
                                 "will fail even if the values are "
                                 "identical.";
} // namespace

uint64_t ProtectedDouble::NewKey() {
    return std::bit_cast<uint64_t>(ProtectedRandom<ProtectedDouble>::Source().NextDouble());
}

void ProtectedDouble::Recreate(double value) {
    key = NewKey();
    _value = std::bit_cast<uint64_t>(value) ^ key;
}

double ProtectedDouble::Get() const {
    return std::bit_cast<double>(_value ^ key);
}

void ProtectedDouble::Set(double value) {
    if (key == 0) key = NewKey();
    _value = std::bit_cast<uint64_t>(value) ^ key;
}

int ProtectedDouble::CompareTo(double value) const {
    double v = Get();
    if (v < value) return -1;
    if (v > value) return 1;
    if (v == value) return 0;
    // NaN sorts before every number and equals itself.
    if (std::isnan(v)) return std::isnan(value) ? 0 : -1;
    return 1;
}

std::string ProtectedDouble::ToString() const {
    return ToString("");
}

std::string ProtectedDouble::ToString(std::string_view format) const {
    return ProtectedFormat::Format(Get(), format);
}

bool ProtectedDouble::Equals(double) const {
    Log::Error(kPlainEquals);
    return false;
}

std::size_t ProtectedDouble::GetHashCode() const {
    std::size_t h = std::hash<uint64_t>{}(key);
    return h ^ (std::hash<uint64_t>{}(_value) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

} // namespace sp
