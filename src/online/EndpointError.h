#pragma once

#include "online/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sp {

// The backend's error record, from an error answer's body or made by the client.
struct EndpointError {
    std::string err;
    int32_t code = 0;

    // "EndpointError { err: ..., code: ... }"
    std::string ToString() const {
        return "EndpointError { err: " + err + ", code: " + std::to_string(code) + " }";
    }
    // The record of an error body; none when the body is not a JSON object.
    static std::optional<EndpointError> FromBody(const std::string& body);
};

inline void to_json(nlohmann::json& j, const EndpointError& e) {
    j = {{"err", e.err}, {"code", e.code}};
}
inline void from_json(const nlohmann::json& j, EndpointError& e) {
    json_fields::Read(j, "err", e.err);
    json_fields::Read(j, "code", e.code);
}

inline std::optional<EndpointError> EndpointError::FromBody(const std::string& body) {
    auto j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    try {
        return j.get<EndpointError>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace sp
