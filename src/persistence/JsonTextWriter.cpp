#include "persistence/JsonTextWriter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace sp {

void JsonTextWriter::Integer(int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonTextWriter::Double(double value) {
    if (!std::isfinite(value)) {
        out_ += "null"; // JSON has no infinities; read back, the member keeps its default
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value); // shortest text that reads back the same
    out_.append(buf, r.ptr);
}

void JsonTextWriter::String(const std::string& value) {
    out_ += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace sp
