#pragma once

#include "online/PayoutId.h"
#include "online/PayoutValue.h"

namespace sp {

// One payout the player can ask for, and the wallet units it costs.
struct PayoutOption {
    PayoutId id;
    std::string name;
    std::string imagePath;
    PayoutValue payout;
    int32_t units = 0;
};

inline void to_json(nlohmann::json& j, const PayoutOption& o) {
    j = {
        {"id", o.id}, {"name", o.name}, {"imagePath", o.imagePath}, {"payout", o.payout}, {"units", o.units}};
}
inline void from_json(const nlohmann::json& j, PayoutOption& o) {
    json_fields::Read(j, "id", o.id);
    json_fields::Read(j, "name", o.name);
    json_fields::Read(j, "imagePath", o.imagePath);
    json_fields::Read(j, "payout", o.payout);
    json_fields::Read(j, "units", o.units);
}

} // namespace sp
