#pragma once

#include "online/JsonFields.h"
#include "online/OnlineResultCommon.h"

#include <string>

namespace sp {

// "/time": the server's current date and time as ISO 8601 text.
struct TimeResponse : OnlineResultCommon {
    std::string time;
};

inline void to_json(nlohmann::json& j, const TimeResponse& r) {
    j = {{"time", r.time}};
}
inline void from_json(const nlohmann::json& j, TimeResponse& r) {
    json_fields::Read(j, "time", r.time);
}

} // namespace sp
