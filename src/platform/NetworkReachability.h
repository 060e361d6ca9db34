#pragma once

#include "platform/StaticState.h"

#include <memory>

namespace sp {

// Whether the device reports a network, and which kind.
enum class Reachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// The device's network reachability. The game installs one at start (on a desktop: reachable
// when the backend can be connected to, or as the settings say); until one is installed there
// is no network, so that nothing goes online that was not told where to go.
class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    // Cheap enough to ask every frame; never blocks.
    virtual Reachability Current() = 0;

    static NetworkReachability& Get();
    static void Install(std::shared_ptr<NetworkReachability> reachability);

private:
    static inline std::shared_ptr<NetworkReachability> current_;
    static inline StaticReset reset_{[] { current_.reset(); }};
};

} // namespace sp
