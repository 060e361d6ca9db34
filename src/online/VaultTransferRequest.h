#pragma once

#include "online/Balance.h"
#include "online/OnlineRequestCommon.h"

namespace sp {

// Moves `value` from the vault into the wallet.
struct VaultTransferRequest : OnlineRequestCommon {
    std::string reason = "transfer";
    Balance value;
};

inline void to_json(nlohmann::json& j, const VaultTransferRequest& r) {
    j = {{"reason", r.reason}, {"value", r.value}};
}
inline void from_json(const nlohmann::json& j, VaultTransferRequest& r) {
    json_fields::Read(j, "reason", r.reason);
    json_fields::Read(j, "value", r.value);
}

} // namespace sp
