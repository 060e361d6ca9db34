#include "platform/BackendProbeReachability.h"

#include "platform/Engine.h"
#include "platform/http/HttpTransport.h"

namespace sp {

BackendProbeReachability::BackendProbeReachability(std::string address, double intervalSeconds)
    : address_(std::move(address)), interval_(intervalSeconds) {}

Reachability BackendProbeReachability::Current() {
    if (probe_.Valid() && probe_.IsDone()) {
        reachable_ = !probe_.Failed() && probe_.Result().error.empty();
        probe_ = {};
    }
    double now = Engine::Current().clock().MonotonicSeconds();
    if (!probe_.Valid() && (lastProbe_ < 0 || now - lastProbe_ >= interval_)) {
        lastProbe_ = now;
        HttpRequest request;
        request.url = address_;
        request.connectOnly = true;
        request.timeoutSeconds = 5;
        probe_ = HttpTransport::Current().Send(std::move(request));
        if (probe_.IsDone()) return Current(); // refused at once
    }
    return reachable_ ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

} // namespace sp
