#pragma once

#include "online/OnlineResultCommon.h"
#include "online/PayoutStatus.h"

#include <vector>

namespace sp {

// "/payouts": the payout history, answered as a bare array.
struct RetrievePayoutListResult : OnlineResultCommon {
    std::vector<PayoutStatus> arrayContainer;
};

inline void to_json(nlohmann::json& j, const RetrievePayoutListResult& r) {
    j = {{"arrayContainer", r.arrayContainer}};
}
inline void from_json(const nlohmann::json& j, RetrievePayoutListResult& r) {
    json_fields::Read(j, "arrayContainer", r.arrayContainer);
}

} // namespace sp
