#pragma once

#include "online/OnlineResultCommon.h"
#include "online/PayoutProvider.h"

namespace sp {

// "/options": the providers, answered as a bare array.
struct RetrievePayoutProvidersResult : OnlineResultCommon {
    std::vector<PayoutProvider> arrayContainer;
};

inline void to_json(nlohmann::json& j, const RetrievePayoutProvidersResult& r) {
    j = {{"arrayContainer", r.arrayContainer}};
}
inline void from_json(const nlohmann::json& j, RetrievePayoutProvidersResult& r) {
    json_fields::Read(j, "arrayContainer", r.arrayContainer);
}

} // namespace sp
