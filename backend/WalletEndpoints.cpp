#include "backend/BackendEndpoints.h"

namespace sp::backend {

namespace {

nlohmann::json BalanceJson(int64_t amount, const std::string& currency) {
    return {{"amount", amount}, {"currency", currency}};
}

} // namespace

void AddWalletEndpoints(BackendRouter& router, BackendContext& ctx) {
    using Access = BackendRouter::Access;

    router.Get("/wallet/v1/wallet/balance", Access::Player,
               [&ctx](const httplib::Request& req, httplib::Response& res) {
                   auto b = ctx.store.GetBalances(BackendContext::PlayerOf(req));
                   BackendContext::SendJson(res, 200, BalanceJson(b.wallet, ctx.settings.currency));
               });

    router.Get("/wallet/v1/vault/balance", Access::Player,
               [&ctx](const httplib::Request& req, httplib::Response& res) {
                   auto b = ctx.store.GetBalances(BackendContext::PlayerOf(req));
                   BackendContext::SendJson(res, 200, BalanceJson(b.vault, ctx.settings.currency));
               });

    router.Post("/wallet/v1/vault/transfer", Access::Player,
                [&ctx](const httplib::Request& req, httplib::Response& res) {
                    nlohmann::json body;
                    if (!BackendContext::ParseBody(req, res, body)) return;
                    const nlohmann::json* value =
                        body.is_object() && body.contains("value") ? &body["value"] : nullptr;
                    if (!value || !value->is_object() || !value->contains("amount") ||
                        !(*value)["amount"].is_number_integer()) {
                        BackendContext::SendError(res, 400, "value.amount must be a whole number");
                        return;
                    }
                    int64_t amount = (*value)["amount"].get<int64_t>();
                    std::string currency = value->value("currency", std::string());
                    if (currency != ctx.settings.currency) {
                        BackendContext::SendError(res, 400, "unknown currency");
                        return;
                    }
                    if (amount <= 0) {
                        BackendContext::SendError(res, 400, "amount must be positive");
                        return;
                    }
                    BackendStore::Balances after;
                    if (!ctx.store.TransferToWallet(BackendContext::PlayerOf(req), amount, after)) {
                        BackendContext::SendError(res, 400, "insufficient vault balance");
                        return;
                    }
                    BackendContext::SendJson(
                        res, 200,
                        {{"vaultBalance", BalanceJson(after.vault, ctx.settings.currency)},
                         {"walletBalance", BalanceJson(after.wallet, ctx.settings.currency)}});
                });

    router.Post(
        "/reward/v1/impression", Access::Player, [&ctx](const httplib::Request& req, httplib::Response& res) {
            BackendStore::Balances after;
            if (!ctx.store.CreditVault(BackendContext::PlayerOf(req), ctx.settings.impressionReward, after)) {
                BackendContext::SendError(res, 409, "vault is full");
                return;
            }
            BackendContext::SendJson(res, 200, BalanceJson(after.vault, ctx.settings.currency));
        });
}

} // namespace sp::backend
