#pragma once

#include <string>

namespace sp::backend {

// One injected fault: which requests it hits and what it does to them.
//   status > 0          answer with this status and body instead of handling the request
//   latencyMs > 0       wait this long before answering
//   slowBodyIntervalMs  send the answer's body one byte at a time, this far apart
//   drop                close the connection in the middle of the answer
// A rule hits `times` matching requests (-1: every one), in the order the rules are listed.
struct FaultRule {
    std::string method; // "GET", "POST" or empty for any
    std::string path;   // exact, or a prefix when it ends in '*'
    int status = 0;
    std::string body; // with status: the body to send (an EndpointError when empty)
    int latencyMs = 0;
    int slowBodyIntervalMs = 0;
    bool drop = false;
    int times = -1;

    bool Matches(const std::string& requestMethod, const std::string& requestPath) const {
        if (!method.empty() && method != requestMethod) return false;
        if (!path.empty() && path.back() == '*')
            return requestPath.compare(0, path.size() - 1, path, 0, path.size() - 1) == 0;
        return path == requestPath;
    }
    // Changes the answer after the handler has made it (slow body, drop), not before.
    bool ActsOnAnswer() const { return slowBodyIntervalMs > 0 || drop; }
};

} // namespace sp::backend
