#pragma once

#include <string>

namespace sp {

// The address rules of the game's HTTP traffic: HTTPS anywhere, plain HTTP only to this machine.
class UrlRules {
public:
    struct Parts {
        std::string scheme; // lower case
        std::string host;   // without brackets for IPv6
        int port = 0;       // the default port of the scheme when the address names none
        std::string path;   // with the query, "/" when empty
    };

    static bool Parse(const std::string& url, Parts& out);
    // 127.0.0.0/8, ::1 and "localhost".
    static bool IsLoopbackHost(const std::string& host);
    // Empty when the address may be used, else why not.
    static std::string CheckAllowed(const std::string& url);
    // A link of a page, made absolute against the page's address; empty when it cannot be.
    static std::string Resolve(const std::string& base, const std::string& reference);
    // Scheme, host, port and path without the query, for log lines (queries may carry tokens).
    static std::string ForLog(const std::string& url);
};

} // namespace sp
