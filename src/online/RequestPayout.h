#pragma once

#include "online/OnlineRequestCommon.h"
#include "online/PayoutId.h"

namespace sp {

// Asks for a payout of the option with this id.
struct RequestPayout : OnlineRequestCommon {
    PayoutId option;
};

inline void to_json(nlohmann::json& j, const RequestPayout& r) {
    j = {{"option", r.option}};
}
inline void from_json(const nlohmann::json& j, RequestPayout& r) {
    json_fields::Read(j, "option", r.option);
}

} // namespace sp
