#pragma once

#include "online/JsonFields.h"

#include <cstdint>
#include <string>

namespace sp {

// Identifies a payout option; options compare by `id` alone.
struct PayoutId {
    std::string type;
    int32_t id = 0;
};

inline void to_json(nlohmann::json& j, const PayoutId& p) {
    j = {{"type", p.type}, {"id", p.id}};
}
inline void from_json(const nlohmann::json& j, PayoutId& p) {
    json_fields::Read(j, "type", p.type);
    json_fields::Read(j, "id", p.id);
}

} // namespace sp
