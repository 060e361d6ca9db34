#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sp::Invariant {

// Locale-independent number text: "." as decimal point, no grouping.
std::string Format(double value);                  // shortest text that reads back as the same double
std::string FormatFixed(double value, int digits); // "f2"-style fixed decimals, rounded half away from zero
std::string Format(long long value);
inline std::string Format(int value) {
    return Format(static_cast<long long>(value));
}
// Seconds and similar figures for log lines: three decimals.
inline std::string FixedText(double value) {
    return FormatFixed(value, 3);
}
std::optional<double> ParseDouble(std::string_view text);
std::optional<long long> ParseLong(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

} // namespace sp::Invariant
