#pragma once

#include "online/Balance.h"

namespace sp {

// Both balances after a transfer.
struct VaultTransferResponse : OnlineResultCommon {
    Balance vaultBalance;
    Balance walletBalance;
};

inline void to_json(nlohmann::json& j, const VaultTransferResponse& r) {
    j = {{"vaultBalance", r.vaultBalance}, {"walletBalance", r.walletBalance}};
}
inline void from_json(const nlohmann::json& j, VaultTransferResponse& r) {
    json_fields::Read(j, "vaultBalance", r.vaultBalance);
    json_fields::Read(j, "walletBalance", r.walletBalance);
}

} // namespace sp
