#pragma once

#include "online/JsonFields.h"
#include "online/OnlineResultCommon.h"

namespace sp {

// An answer without fields; any JSON object reads as one.
struct EmptyResponse : OnlineResultCommon {};

inline void to_json(nlohmann::json& j, const EmptyResponse&) {
    j = nlohmann::json::object();
}
inline void from_json(const nlohmann::json& j, EmptyResponse&) {
    json_fields::RequireObject(j);
}

} // namespace sp
