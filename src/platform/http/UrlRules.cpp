#include "platform/http/UrlRules.h"

#include <curl/curl.h>

#include <algorithm>
#include <arpa/inet.h>
#include <memory>

namespace sp {

namespace {

struct UrlHandle {
    CURLU* h = curl_url();
    ~UrlHandle() { curl_url_cleanup(h); }
    std::string Get(CURLUPart part, unsigned flags = 0) const {
        char* value = nullptr;
        if (curl_url_get(h, part, &value, flags) != CURLUE_OK || !value) return {};
        std::string s(value);
        curl_free(value);
        return s;
    }
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

bool UrlRules::Parse(const std::string& url, Parts& out) {
    UrlHandle u;
    if (!u.h || curl_url_set(u.h, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    out.scheme = Lower(u.Get(CURLUPART_SCHEME));
    std::string host = u.Get(CURLUPART_HOST);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    out.host = Lower(host);
    std::string port = u.Get(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    out.port = port.empty() ? 0 : std::atoi(port.c_str());
    std::string path = u.Get(CURLUPART_PATH);
    std::string query = u.Get(CURLUPART_QUERY);
    out.path = (path.empty() ? "/" : path) + (query.empty() ? "" : "?" + query);
    return !out.scheme.empty() && !out.host.empty();
}

bool UrlRules::IsLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    unsigned char buffer[16];
    if (inet_pton(AF_INET, host.c_str(), buffer) == 1) return buffer[0] == 127;
    if (inet_pton(AF_INET6, host.c_str(), buffer) == 1) {
        static const unsigned char loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        return std::equal(buffer, buffer + 16, loopback);
    }
    return false;
}

std::string UrlRules::CheckAllowed(const std::string& url) {
    Parts p;
    if (!Parse(url, p)) return "not a valid address";
    if (p.scheme == "https") return {};
    if (p.scheme == "http") {
        if (IsLoopbackHost(p.host)) return {};
        return "plain http is refused except for loopback addresses";
    }
    return "unsupported scheme '" + p.scheme + "'";
}

std::string UrlRules::Resolve(const std::string& base, const std::string& reference) {
    UrlHandle u;
    if (!u.h || curl_url_set(u.h, CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return {};
    if (curl_url_set(u.h, CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK) return {};
    return u.Get(CURLUPART_URL);
}

std::string UrlRules::ForLog(const std::string& url) {
    Parts p;
    if (!Parse(url, p)) return "(invalid address)";
    std::string path = p.path.substr(0, p.path.find('?'));
    bool v6 = p.host.find(':') != std::string::npos;
    return p.scheme + "://" + (v6 ? "[" + p.host + "]" : p.host) + ":" + std::to_string(p.port) + path;
}

} // namespace sp
