#pragma once

#include "online/JsonFields.h"

#include <string>

namespace sp {

// The money a payout option pays.
struct PayoutValue {
    float amount = 0;
    std::string currency;
};

inline void to_json(nlohmann::json& j, const PayoutValue& v) {
    j = {{"amount", v.amount}, {"currency", v.currency}};
}
inline void from_json(const nlohmann::json& j, PayoutValue& v) {
    json_fields::Read(j, "amount", v.amount);
    json_fields::Read(j, "currency", v.currency);
}

} // namespace sp
