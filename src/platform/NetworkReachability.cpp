#include "platform/NetworkReachability.h"

#include "platform/FixedReachability.h"

namespace sp {

NetworkReachability& NetworkReachability::Get() {
    if (!current_) current_ = std::make_shared<FixedReachability>(Reachability::NotReachable);
    return *current_;
}

void NetworkReachability::Install(std::shared_ptr<NetworkReachability> reachability) {
    current_ = std::move(reachability);
}

} // namespace sp
