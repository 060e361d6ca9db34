#pragma once

#include "online/JsonFields.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sp {

// The ingestion service's verdict on one event of a batch.
struct EventResult {
    std::string Result;
};

inline void from_json(const nlohmann::json& j, EventResult& r) {
    json_fields::Read(j, "Result", r.Result);
}

} // namespace sp
