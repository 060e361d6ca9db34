#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace sp::json_fields {

// Reads one member of a record; a missing (or null) member leaves the field at its default,
// a member of the wrong type throws.
template <class T> void Read(const nlohmann::json& j, const char* name, T& out) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object");
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    out = it->template get<T>();
}

inline void RequireObject(const nlohmann::json& j) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object");
}

} // namespace sp::json_fields
