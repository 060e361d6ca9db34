#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sp {

// One HTTP request as the transport sends it. Headers go out in the order given.
struct HttpRequest {
    std::string method = "GET"; // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;            // sent for POST only
    int timeoutSeconds = 15;     // the whole exchange, redirects included; 0 or less: no limit
    bool followRedirects = true; // at most five, each checked against the address rules
    bool connectOnly = false;    // only connect (and shake hands for TLS): a reachability probe
};

} // namespace sp
