#pragma once

#include "online/PayoutOption.h"

#include <vector>

namespace sp {

// A payment service and the payout options it offers.
struct PayoutProvider {
    int32_t id = 0;
    std::string name;
    std::string imagePath;
    std::string description;
    std::vector<PayoutOption> options;
};

inline void to_json(nlohmann::json& j, const PayoutProvider& p) {
    j = {{"id", p.id},
         {"name", p.name},
         {"imagePath", p.imagePath},
         {"description", p.description},
         {"options", p.options}};
}
inline void from_json(const nlohmann::json& j, PayoutProvider& p) {
    json_fields::Read(j, "id", p.id);
    json_fields::Read(j, "name", p.name);
    json_fields::Read(j, "imagePath", p.imagePath);
    json_fields::Read(j, "description", p.description);
    json_fields::Read(j, "options", p.options);
}

} // namespace sp
