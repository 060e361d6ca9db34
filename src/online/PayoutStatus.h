#pragma once

#include "online/JsonFields.h"

#include <cstdint>
#include <string>

namespace sp {

// One payout of the player's history, in the backend's words.
struct PayoutStatus {
    std::string id;
    int32_t optionId = 0;
    int32_t categoryId = 0;
    std::string type;
    std::string status;
    std::string createdAt;
};

inline void to_json(nlohmann::json& j, const PayoutStatus& s) {
    j = {{"id", s.id},     {"optionId", s.optionId}, {"categoryId", s.categoryId},
         {"type", s.type}, {"status", s.status},     {"createdAt", s.createdAt}};
}
inline void from_json(const nlohmann::json& j, PayoutStatus& s) {
    json_fields::Read(j, "id", s.id);
    json_fields::Read(j, "optionId", s.optionId);
    json_fields::Read(j, "categoryId", s.categoryId);
    json_fields::Read(j, "type", s.type);
    json_fields::Read(j, "status", s.status);
    json_fields::Read(j, "createdAt", s.createdAt);
}

} // namespace sp
