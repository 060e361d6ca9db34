#pragma once

#include "online/OnlineRequestCommon.h"

#include <nlohmann/json.hpp>

namespace sp {

// A request without fields: "{}".
struct EmptyRequest : OnlineRequestCommon {};

inline void to_json(nlohmann::json& j, const EmptyRequest&) {
    j = nlohmann::json::object();
}
inline void from_json(const nlohmann::json&, EmptyRequest&) {}

} // namespace sp
