#include "backend/BackendTestServer.h"

#include <atomic>
#include <regex>
#include <thread>

namespace sp::test {
namespace {

const char* ProvidersJson = R"([{"id":7,"name":"PayPal","imagePath":"","description":"Payouts to PayPal",
  "options":[{"id":{"type":"paypal","id":1},"name":"5 EUR","imagePath":"","payout":{"amount":5.0,"currency":"EUR"},"units":500},
             {"id":{"type":"paypal","id":2},"name":"10 EUR","imagePath":"","payout":{"amount":10.0,"currency":"EUR"},"units":1000}]}])";

class BackendPayout : public ::testing::Test {
protected:
    BackendTestServer b{
        [](backend::BackendSettings& s) { s.payoutProviders = nlohmann::json::parse(ProvidersJson); }};

    // Runs the PayPal sign-in as a browser would; yields the address it finished at.
    std::string SignIn(const std::string& player, bool approve) {
        auto auth = b.Get(player, "/payout/v1/paypal/auth");
        EXPECT_EQ(auth->status, 302);
        std::string signIn = auth->get_header_value("Location");
        EXPECT_EQ(signIn.rfind("/payout/v1/paypal/signin?session=", 0), 0u) << signIn;
        auto page = b.Client().Get(signIn, {{"Accept", "text/html"}});
        EXPECT_EQ(page->status, 200);
        std::smatch m;
        std::regex link(std::string("id=\"") + (approve ? "approve" : "decline") + "\" href=\"([^\"]+)\"");
        EXPECT_TRUE(std::regex_search(page->body, m, link)) << page->body;
        auto finish = b.Client().Get(m[1].str());
        EXPECT_EQ(finish->status, 302);
        return finish->get_header_value("Location");
    }
    httplib::Result Payout(const std::string& player, int option) {
        return b.Post(player, "/payout/v1/request",
                      nlohmann::json{{"option", {{"type", "paypal"}, {"id", option}}}}.dump());
    }
};

TEST_F(BackendPayout, OptionsComeFromTheSettingsAsABareArray) {
    auto r = b.Get("alice", "/payout/v1/options");
    ASSERT_EQ(r->status, 200);
    EXPECT_EQ(BackendTestServer::Json(r), nlohmann::json::parse(ProvidersJson));
}

TEST_F(BackendPayout, TheSignInPageEndsAtFinishedWithTheOutcome) {
    EXPECT_EQ(SignIn("alice", false), "/payout/v1/paypal/finished?status=cancelled");
    EXPECT_EQ(SignIn("alice", true), "/payout/v1/paypal/finished?status=success");
    // The game's client reads the sign-in page as JSON.
    auto auth = b.Get("alice", "/payout/v1/paypal/auth");
    auto json = b.Client().Get(auth->get_header_value("Location"), {{"Accept", "application/json"}});
    EXPECT_EQ(json->body, "{}");
    // A session ends once.
    std::string token =
        auth->get_header_value("Location").substr(auth->get_header_value("Location").find('=') + 1);
    EXPECT_EQ(b.Client().Get("/payout/v1/paypal/approve?session=" + token)->get_header_value("Location"),
              "/payout/v1/paypal/finished?status=success");
    EXPECT_EQ(b.Client().Get("/payout/v1/paypal/approve?session=" + token)->get_header_value("Location"),
              "/payout/v1/paypal/finished?status=expired");
    EXPECT_EQ(b.Client().Get("/payout/v1/paypal/signin?session=<script>")->status, 404);
}

TEST_F(BackendPayout, PaysOnlyLinkedPlayersWithEnoughUnitsAndRecordsEachPayoutOnce) {
    b.CreditVault("alice", 1200);
    ASSERT_EQ(b.Post("alice", "/wallet/v1/vault/transfer",
                     R"({"reason":"transfer","value":{"amount":1200,"currency":"vouchers"}})")
                  ->status,
              200);
    EXPECT_EQ(Payout("alice", 1)->status, 403) << "no PayPal account linked yet";
    SignIn("alice", true);
    EXPECT_EQ(Payout("alice", 9)->status, 404) << "unknown option";
    auto paid = Payout("alice", 2);
    EXPECT_EQ(paid->status, 200) << paid->body;
    EXPECT_EQ(Payout("alice", 1)->status, 400) << "200 units left, 500 needed";
    EXPECT_EQ(BackendTestServer::Json(b.Get("alice", "/wallet/v1/wallet/balance"))["amount"], 200);

    auto list = BackendTestServer::Json(b.Get("alice", "/payout/v1/payouts"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["optionId"], 2);
    EXPECT_EQ(list[0]["categoryId"], 7);
    EXPECT_EQ(list[0]["type"], "paypal");
    EXPECT_EQ(list[0]["status"], "pending");
    EXPECT_EQ(list[0]["createdAt"], "2026-05-04T10:30:15.250Z");
    EXPECT_EQ(list[0]["id"].get<std::string>().size(), 32u);
    EXPECT_EQ(BackendTestServer::Json(b.Get("bob", "/payout/v1/payouts")), nlohmann::json::array());
}

TEST_F(BackendPayout, ConcurrentRequestsSpendTheWalletOnce) {
    b.CreditVault("alice", 1000);
    b.Post("alice", "/wallet/v1/vault/transfer",
           R"({"reason":"transfer","value":{"amount":1000,"currency":"vouchers"}})");
    SignIn("alice", true);
    std::atomic<int> accepted{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i)
        threads.emplace_back([&] {
            if (auto r = Payout("alice", 2); r && r->status == 200) ++accepted;
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(BackendTestServer::Json(b.Get("alice", "/payout/v1/payouts")).size(), 1u);
    EXPECT_EQ(BackendTestServer::Json(b.Get("alice", "/wallet/v1/wallet/balance"))["amount"], 0);
}

} // namespace
} // namespace sp::test
