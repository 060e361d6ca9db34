#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sp::ProtectedFormat {

// Number text for the protected values' ToString(format), invariant culture:
// "" or "G" plain; "F<n>" fixed decimals (two when n is left out); "N<n>" fixed decimals with
// "," between thousands; "D<n>" (integers) at least n digits. Letters may be lower case; any other
// format gives the plain text.
std::string Format(double value, std::string_view format);
std::string Format(int64_t value, std::string_view format);

} // namespace sp::ProtectedFormat
