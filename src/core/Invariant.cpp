#include "core/Invariant.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sp::Invariant {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The whole text (spaces around it and a leading '+' allowed) as a number of type T.
template <class T> std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}
} // namespace

std::string Format(double value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string FormatFixed(double value, int digits) {
    double scale = std::pow(10.0, digits);
    double rounded = std::round(value * scale) / scale; // half away from zero
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, digits);
    std::string out(buf, r.ptr);
    if (out.starts_with("-") && out.find_first_not_of("-0.") == std::string::npos)
        out.erase(0, 1); // no "-0.00"
    return out;
}

std::string Format(long long value) {
    return std::to_string(value);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<long long> ParseLong(std::string_view text) {
    return ParseNumber<long long>(text);
}

std::optional<int> ParseInt(std::string_view text) {
    auto v = ParseLong(text);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<int>(*v);
}

} // namespace sp::Invariant
