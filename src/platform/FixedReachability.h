#pragma once

#include "platform/NetworkReachability.h"

namespace sp {

// A reachability that is what it is told (a setting, a test's airplane mode).
class FixedReachability : public NetworkReachability {
public:
    explicit FixedReachability(Reachability value = Reachability::ReachableViaLocalAreaNetwork)
        : value(value) {}
    Reachability Current() override { return value; }
    Reachability value;
};

} // namespace sp
