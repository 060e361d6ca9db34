#pragma once

#include "backend/BackendContext.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace sp::backend {

// Registers the backend's endpoints on the HTTP server, each wrapped in the same steps: the
// request is recorded, an injected fault may answer or delay it, the caller is checked for the
// endpoint's kind of access, the handler runs (a failure answers 500), and a fault may then slow
// or drop the answer.
class BackendRouter {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    enum class Access {
        Player, // the game's identifying headers: API key, client token, player id
        Public, // pages a browser opens (PayPal sign-in), keyed by their own token
        Own,    // the handler checks its own credential (event ingestion, admin)
    };
    struct RequestRecord {
        std::string method;
        std::string path;
        std::chrono::steady_clock::time_point at;
    };

    BackendRouter(httplib::Server& server, BackendContext& context);

    void Get(const std::string& pattern, Access access, Handler handler);
    void Post(const std::string& pattern, Access access, Handler handler);

    std::vector<RequestRecord> Requests() const;
    void ClearRequests();

    // Constant-time comparison of a presented credential with the expected one.
    static bool SameSecret(const std::string& presented, const std::string& expected);

private:
    Handler Wrap(Access access, Handler handler);
    bool CheckPlayer(const httplib::Request& req, httplib::Response& res) const;
    void ApplyAnswerFault(const FaultRule& rule, httplib::Response& res);

    httplib::Server& server_;
    BackendContext& context_;
    mutable std::mutex requestsMutex_;
    std::vector<RequestRecord> requests_;
};

} // namespace sp::backend
