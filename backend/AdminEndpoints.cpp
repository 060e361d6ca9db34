#include "backend/BackendEndpoints.h"

namespace sp::backend {

namespace {

bool Admitted(const BackendContext& ctx, const httplib::Request& req, httplib::Response& res) {
    if (ctx.settings.adminToken.empty()) {
        BackendContext::SendError(res, 403, "admin endpoints are off");
        return false;
    }
    if (!BackendRouter::SameSecret(req.get_header_value("X-Admin-Token"), ctx.settings.adminToken)) {
        BackendContext::SendError(res, 401, "unknown admin token");
        return false;
    }
    return true;
}

} // namespace

void AddAdminEndpoints(BackendRouter& router, BackendContext& ctx) {
    using Access = BackendRouter::Access;

    // Credits a player's vault, as the offerwall partner does when an offer is completed.
    router.Post(
        "/admin/v1/vault/credit", Access::Own, [&ctx](const httplib::Request& req, httplib::Response& res) {
            if (!Admitted(ctx, req, res)) return;
            nlohmann::json body;
            if (!BackendContext::ParseBody(req, res, body)) return;
            std::string player = body.is_object() ? body.value("playerId", std::string()) : std::string();
            if (player.empty() || !body.contains("amount") || !body["amount"].is_number_integer()) {
                BackendContext::SendError(res, 400, "playerId and a whole amount are required");
                return;
            }
            BackendStore::Balances after;
            if (!ctx.store.CreditVault(player, body["amount"].get<int64_t>(), after)) {
                BackendContext::SendError(res, 400,
                                          "amount must be positive and the vault must not overflow");
                return;
            }
            BackendContext::SendJson(res, 200, {{"vault", after.vault}, {"wallet", after.wallet}});
        });

    router.Get("/admin/v1/events", Access::Own, [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (!Admitted(ctx, req, res)) return;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (auto& e : ctx.store.Events())
            list.push_back({{"id", e.id},
                            {"applicationId", e.applicationId},
                            {"batch", e.batch},
                            {"receivedAt", e.receivedAt},
                            {"event", nlohmann::ordered_json::parse(e.text, nullptr, false)}});
        BackendContext::SendJson(res, 200, list);
    });
}

} // namespace sp::backend
