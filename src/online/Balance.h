#pragma once

#include "online/JsonFields.h"
#include "online/OnlineResultCommon.h"

#include <cstdint>
#include <string>

namespace sp {

// A wallet or vault balance: units and the currency's name.
struct Balance : OnlineResultCommon {
    int32_t amount = 0;
    std::string currency;
};

inline void to_json(nlohmann::json& j, const Balance& b) {
    j = {{"amount", b.amount}, {"currency", b.currency}};
}
inline void from_json(const nlohmann::json& j, Balance& b) {
    json_fields::Read(j, "amount", b.amount);
    json_fields::Read(j, "currency", b.currency);
}

} // namespace sp
