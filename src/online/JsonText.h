#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace sp {

// How a record travels as JSON text: compact, member names as declared. Records define
// to_json/from_json; a record with its own text form specialises this.
template <class T> struct JsonText {
    static std::string Write(const T& record) {
        return nlohmann::json(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // Throws when the text is not JSON or does not fit the record.
    static T Read(const std::string& text) { return nlohmann::json::parse(text).template get<T>(); }
};

} // namespace sp
