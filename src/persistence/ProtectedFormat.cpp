#include "persistence/ProtectedFormat.h"

#include "core/Invariant.h"

#include <cctype>
#include <cstdlib>

namespace sp::ProtectedFormat {

namespace {

struct NumberFormat {
    char kind = 'G';
    int digits = -1; // -1: not given
};

bool ParseFormat(std::string_view format, NumberFormat& parsed) {
    if (format.empty()) return true;
    parsed.kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    if (format.size() > 1) {
        auto n = Invariant::ParseInt(format.substr(1));
        if (!n || *n < 0 || *n > 30) return false;
        parsed.digits = *n;
    }
    return parsed.kind == 'G' || parsed.kind == 'F' || parsed.kind == 'N' || parsed.kind == 'D';
}

std::string Group(const std::string& fixed) {
    size_t start = fixed.starts_with("-") ? 1 : 0;
    size_t dot = fixed.find('.');
    size_t end = dot == std::string::npos ? fixed.size() : dot;
    std::string out = fixed.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        out += fixed[i];
        size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    out += fixed.substr(end);
    return out;
}

} // namespace

std::string Format(double value, std::string_view format) {
    NumberFormat parsed;
    if (!ParseFormat(format, parsed) || parsed.kind == 'G' || parsed.kind == 'D') return Invariant::Format(value);
    std::string fixed = Invariant::FormatFixed(value, parsed.digits < 0 ? 2 : parsed.digits);
    return parsed.kind == 'N' ? Group(fixed) : fixed;
}

std::string Format(int64_t value, std::string_view format) {
    NumberFormat parsed;
    if (!ParseFormat(format, parsed) || parsed.kind == 'G') return Invariant::Format(static_cast<long long>(value));
    if (parsed.kind == 'D') {
        uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        std::string digits = std::to_string(magnitude);
        if (parsed.digits > 0 && static_cast<int>(digits.size()) < parsed.digits)
            digits.insert(0, static_cast<size_t>(parsed.digits) - digits.size(), '0');
        return value < 0 ? "-" + digits : digits;
    }
    std::string fixed = Invariant::FormatFixed(static_cast<double>(value), parsed.digits < 0 ? 2 : parsed.digits);
    return parsed.kind == 'N' ? Group(fixed) : fixed;
}

} // namespace sp::ProtectedFormat
