#include "backend/BackendTestServer.h"

#include <atomic>
#include <thread>
#include <vector>

namespace sp::test {
namespace {

nlohmann::json Transfer(int amount, const std::string& currency = "vouchers") {
    return {{"reason", "transfer"}, {"value", {{"amount", amount}, {"currency", currency}}}};
}

TEST(BackendWallet, TransfersMoveUnitsFromVaultToWalletAndNeverBelowZero) {
    BackendTestServer b;
    auto vault = b.Get("alice", "/wallet/v1/vault/balance");
    EXPECT_EQ(BackendTestServer::Json(vault), (nlohmann::json{{"amount", 0}, {"currency", "vouchers"}}));
    b.CreditVault("alice", 40);

    auto moved = b.Post("alice", "/wallet/v1/vault/transfer", Transfer(15).dump());
    ASSERT_EQ(moved->status, 200) << moved->body;
    EXPECT_EQ(BackendTestServer::Json(moved),
              (nlohmann::json{{"vaultBalance", {{"amount", 25}, {"currency", "vouchers"}}},
                              {"walletBalance", {{"amount", 15}, {"currency", "vouchers"}}}}));

    struct Case {
        std::string body;
        int status;
    };
    const Case refused[] = {
        {Transfer(26).dump(), 400},         // more than the vault holds
        {Transfer(0).dump(), 400},          // nothing
        {Transfer(-5).dump(), 400},         // backwards
        {Transfer(5, "coins").dump(), 400}, // another currency
        {R"({"reason":"transfer"})", 400},  // no value
        {R"({"value":{"amount":"5","currency":"vouchers"}})", 400},
    };
    for (const Case& c : refused) {
        auto r = b.Post("alice", "/wallet/v1/vault/transfer", c.body);
        EXPECT_EQ(r->status, c.status) << c.body;
    }
    EXPECT_EQ(BackendTestServer::Json(b.Get("alice", "/wallet/v1/vault/balance"))["amount"], 25);
    EXPECT_EQ(BackendTestServer::Json(b.Get("alice", "/wallet/v1/wallet/balance"))["amount"], 15);
    EXPECT_EQ(BackendTestServer::Json(b.Get("bob", "/wallet/v1/wallet/balance"))["amount"], 0);
}

TEST(BackendWallet, ConcurrentTransfersTakeEachUnitOnce) {
    BackendTestServer b;
    b.CreditVault("alice", 50);
    std::atomic<int> accepted{0}, refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 12; ++i)
        threads.emplace_back([&] {
            auto r = b.Post("alice", "/wallet/v1/vault/transfer", Transfer(10).dump());
            (r && r->status == 200 ? accepted : refused)++;
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(accepted, 5);
    EXPECT_EQ(refused, 7);
    EXPECT_EQ(BackendTestServer::Json(b.Get("alice", "/wallet/v1/vault/balance"))["amount"], 0);
    EXPECT_EQ(BackendTestServer::Json(b.Get("alice", "/wallet/v1/wallet/balance"))["amount"], 50);
}

TEST(BackendWallet, AnImpressionCreditsTheVault) {
    BackendTestServer b([](backend::BackendSettings& s) { s.impressionReward = 3; });
    auto r = b.Post("alice", "/reward/v1/impression", "{}");
    ASSERT_EQ(r->status, 200);
    EXPECT_EQ(BackendTestServer::Json(r), (nlohmann::json{{"amount", 3}, {"currency", "vouchers"}}));
}

TEST(BackendAdmin, CreditsNeedTheAdminTokenAndAreOffWithoutOne) {
    BackendTestServer b;
    nlohmann::json body = {{"playerId", "alice"}, {"amount", 10}};
    auto none = b.Client().Post("/admin/v1/vault/credit", body.dump(), "application/json");
    EXPECT_EQ(none->status, 401);
    auto wrong = b.Client().Post("/admin/v1/vault/credit", {{"X-Admin-Token", "nope"}}, body.dump(),
                                 "application/json");
    EXPECT_EQ(wrong->status, 401);
    auto asPlayer =
        b.Client().Post("/admin/v1/vault/credit", b.PlayerHeaders("alice"), body.dump(), "application/json");
    EXPECT_EQ(asPlayer->status, 401);
    EXPECT_EQ(BackendTestServer::Json(b.Get("alice", "/wallet/v1/vault/balance"))["amount"], 0);
    auto bad = b.Client().Post("/admin/v1/vault/credit", b.AdminHeaders(),
                               R"({"playerId":"alice","amount":-4})", "application/json");
    EXPECT_EQ(bad->status, 400);

    BackendTestServer off([](backend::BackendSettings& s) { s.adminToken.clear(); });
    auto r =
        off.Client().Post("/admin/v1/vault/credit", {{"X-Admin-Token", ""}}, body.dump(), "application/json");
    EXPECT_EQ(r->status, 403);
}

} // namespace
} // namespace sp::test
