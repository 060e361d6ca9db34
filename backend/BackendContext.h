#pragma once

#include "backend/BackendSettings.h"
#include "backend/BackendStore.h"
#include "backend/FaultInjector.h"
#include "platform/DateTime.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <string>

namespace sp::backend {

// What every endpoint handler of the reference backend reaches: settings, data, faults, clock.
struct BackendContext {
    BackendSettings settings;
    BackendStore& store;
    FaultInjector& faults;
    std::function<DateTime()> now;
    std::atomic<bool>& stopping;

    std::string NowIso() const { return now().ToIso8601(); }
    int64_t NowUnix() const { return (now() - DateTime::UnixEpoch()).ticks / TimeSpan::TicksPerSecond; }

    // The caller's player id (the identifying headers have been checked before any handler runs).
    static std::string PlayerOf(const httplib::Request& req) { return req.get_header_value("X-User-Id"); }

    // Json is nlohmann::json, or nlohmann::ordered_json where member order must stay as written.
    template <class Json = nlohmann::json>
    static void SendJson(httplib::Response& res, int status, const Json& body) {
        res.status = status;
        res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
    }
    // An answer in the game's error record form {"err": ..., "code": ...}.
    static void SendError(httplib::Response& res, int status, const std::string& err) {
        SendJson(res, status, {{"err", err}, {"code", status}});
    }
    // Parses a JSON request body; on failure answers 400 and yields null.
    template <class Json>
    static bool ParseBody(const httplib::Request& req, httplib::Response& res, Json& out) {
        out = Json::parse(req.body, nullptr, false);
        if (out.is_discarded()) {
            SendError(res, 400, "body is not valid JSON");
            return false;
        }
        return true;
    }
    // A short reason for an error status, for answers that have no better text.
    static std::string StatusText(int status);
    // Cryptographically random bytes as lower-case hex (ids and sign-in tokens).
    static std::string RandomHex(size_t bytes);
    // Sleeps up to ms on a server thread, waking early when the server stops.
    void Pause(int ms) const;
};

} // namespace sp::backend
