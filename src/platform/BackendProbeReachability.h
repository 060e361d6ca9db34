#pragma once

#include "platform/Async.h"
#include "platform/NetworkReachability.h"
#include "platform/http/HttpResponse.h"

#include <string>

namespace sp {

// The desktop's reachability: reachable over the local network when a connection to the backend
// can be made. Probes (a connection only, no request) run through the HTTP transport, one at a
// time, at most every `intervalSeconds` of the engine's real time; until the first probe has
// answered the network counts as unreachable.
class BackendProbeReachability : public NetworkReachability {
public:
    explicit BackendProbeReachability(std::string address, double intervalSeconds = 5.0);
    Reachability Current() override;

private:
    std::string address_;
    double interval_;
    double lastProbe_ = -1;
    Async<HttpResponse> probe_;
    bool reachable_ = false;
};

} // namespace sp
