#include "backend/BackendEndpoints.h"

namespace sp::backend {

namespace {

constexpr const char* SignInPath = "/payout/v1/paypal/signin";
constexpr const char* ApprovePath = "/payout/v1/paypal/approve";
constexpr const char* DeclinePath = "/payout/v1/paypal/decline";
constexpr const char* FinishedPath = "/payout/v1/paypal/finished";

bool IsToken(const std::string& s) {
    return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string SignInPage(const std::string& token) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>PayPal sign-in</title></head>\n"
           "<body><h1>Link your PayPal account</h1>\n"
           "<p>Scratchpot asks to send your payouts to this PayPal account.</p>\n"
           "<p><a id=\"approve\" href=\"" +
           std::string(ApprovePath) + "?session=" + token +
           "\">Approve</a></p>\n<p><a id=\"decline\" href=\"" + DeclinePath + "?session=" + token +
           "\">Decline</a></p>\n</body></html>\n";
}

bool WantsJson(const httplib::Request& req) {
    return req.get_header_value("Accept").find("application/json") != std::string::npos;
}

// The option of the settings with this id (and type, when given), and the provider offering it.
const nlohmann::json* FindOption(const nlohmann::json& providers, int id, const std::string& type,
                                 int& providerId) {
    for (auto& provider : providers) {
        if (!provider.is_object() || !provider.contains("options")) continue;
        for (auto& option : provider["options"]) {
            if (!option.is_object() || !option.contains("id") || !option["id"].is_object()) continue;
            const auto& oid = option["id"];
            if (oid.value("id", -1) != id) continue;
            if (!type.empty() && oid.value("type", std::string()) != type) continue;
            providerId = provider.value("id", 0);
            return &option;
        }
    }
    return nullptr;
}

} // namespace

void AddPayoutEndpoints(BackendRouter& router, BackendContext& ctx) {
    using Access = BackendRouter::Access;

    router.Get("/payout/v1/options", Access::Player, [&ctx](const httplib::Request&, httplib::Response& res) {
        BackendContext::SendJson(res, 200, ctx.settings.payoutProviders);
    });

    // The sign-in starts with a redirect to the backend's own sign-in page, whose address the
    // game hands to its web view.
    router.Get("/payout/v1/paypal/auth", Access::Player,
               [&ctx](const httplib::Request& req, httplib::Response& res) {
                   std::string token = BackendContext::RandomHex(32);
                   ctx.store.CreatePaypalSession(token, BackendContext::PlayerOf(req),
                                                 ctx.NowUnix() + ctx.settings.paypalSessionSeconds);
                   res.set_redirect(std::string(SignInPath) + "?session=" + token, 302);
               });

    router.Get(SignInPath, Access::Public, [](const httplib::Request& req, httplib::Response& res) {
        std::string token = req.get_param_value("session");
        if (!IsToken(token)) {
            BackendContext::SendError(res, 404, "unknown sign-in session");
            return;
        }
        if (WantsJson(req))
            BackendContext::SendJson(res, 200, nlohmann::json::object());
        else
            res.set_content(SignInPage(token), "text/html; charset=utf-8");
    });

    auto finish = [&ctx](bool approve) {
        return [&ctx, approve](const httplib::Request& req, httplib::Response& res) {
            std::string token = req.get_param_value("session");
            bool done = IsToken(token) && ctx.store.FinishPaypalSession(token, approve, ctx.NowUnix());
            const char* status = !done ? "expired" : approve ? "success" : "cancelled";
            res.set_redirect(std::string(FinishedPath) + "?status=" + status, 302);
        };
    };
    router.Get(ApprovePath, Access::Public, finish(true));
    router.Get(DeclinePath, Access::Public, finish(false));

    router.Get(FinishedPath, Access::Public, [](const httplib::Request& req, httplib::Response& res) {
        std::string status = req.get_param_value("status");
        if (status != "success" && status != "cancelled" && status != "expired") status = "unknown";
        res.set_content(
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>PayPal sign-in</title></head>"
            "<body><p>Sign-in finished: " +
                status + ". You can close this window.</p></body></html>\n",
            "text/html; charset=utf-8");
    });

    router.Post(
        "/payout/v1/request", Access::Player, [&ctx](const httplib::Request& req, httplib::Response& res) {
            nlohmann::json body;
            if (!BackendContext::ParseBody(req, res, body)) return;
            const nlohmann::json* option =
                body.is_object() && body.contains("option") ? &body["option"] : nullptr;
            if (!option || !option->is_object() || !option->contains("id") ||
                !(*option)["id"].is_number_integer()) {
                BackendContext::SendError(res, 400, "option.id must be a whole number");
                return;
            }
            int id = (*option)["id"].get<int>();
            std::string type = option->value("type", std::string());
            int providerId = 0;
            const nlohmann::json* chosen = FindOption(ctx.settings.payoutProviders, id, type, providerId);
            if (!chosen) {
                BackendContext::SendError(res, 404, "unknown payout option");
                return;
            }
            BackendStore::Payout payout;
            payout.id = BackendContext::RandomHex(16);
            payout.optionId = id;
            payout.categoryId = providerId;
            payout.type = (*chosen)["id"].value("type", std::string());
            payout.status = "pending";
            payout.createdAt = ctx.NowIso();
            int64_t units = chosen->value("units", int64_t{0});
            switch (ctx.store.RequestPayout(BackendContext::PlayerOf(req), payout, units)) {
            case BackendStore::PayoutOutcome::Accepted:
                BackendContext::SendJson(res, 200, nlohmann::json::object());
                break;
            case BackendStore::PayoutOutcome::NotLinked:
                BackendContext::SendError(res, 403, "no PayPal account linked");
                break;
            case BackendStore::PayoutOutcome::InsufficientWallet:
                BackendContext::SendError(res, 400, "insufficient wallet balance");
                break;
            }
        });

    router.Get("/payout/v1/payouts", Access::Player,
               [&ctx](const httplib::Request& req, httplib::Response& res) {
                   nlohmann::json list = nlohmann::json::array();
                   for (auto& p : ctx.store.ListPayouts(BackendContext::PlayerOf(req)))
                       list.push_back({{"id", p.id},
                                       {"optionId", p.optionId},
                                       {"categoryId", p.categoryId},
                                       {"type", p.type},
                                       {"status", p.status},
                                       {"createdAt", p.createdAt}});
                   BackendContext::SendJson(res, 200, list);
               });
}

} // namespace sp::backend
