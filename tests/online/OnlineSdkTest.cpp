#include "online/OnlineSdk.h"
#include "core/GameSettings.h"
#include "online/FakeHttpTransport.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>

namespace sp::test {
namespace {

// The client against a scripted backend: each path answers what the test says (200 "{}" else).
class OnlineSdkTest : public ::testing::Test {
protected:
    OnlineSdkTest() {
        GameSettings s;
        s.backend.apiKey = "a-key-for-tests";
        s.backend.clientToken = "a-token-for-tests";
        GameSettings::SetCurrent(s);
        HttpTransport::Install(fake);
        fake->answer = [this](const HttpRequest& r) {
            std::string path = r.url.substr(std::string("https://b.example").size());
            auto& script = answers[path];
            if (script.empty()) return FakeHttpTransport::Reply(200, "{}", r.url);
            HttpResponse next = script.front();
            if (script.size() > 1) script.erase(script.begin());
            next.finalUrl = r.url;
            return next;
        };
        sdk = std::make_shared<OnlineSdk>("player-1", "ad-1", "https://b.example");
    }
    ~OnlineSdkTest() override { HttpTransport::Install(nullptr); }

    void Answer(const std::string& path, std::vector<HttpResponse> script) {
        answers[path] = std::move(script);
    }
    static HttpResponse Ok(std::string body) { return FakeHttpTransport::Reply(200, std::move(body)); }
    template <class T> T Run(Async<T> a, double maxSeconds = 60) {
        EXPECT_TRUE(w.RunUntil([&] { return a.IsDone(); }, maxSeconds));
        return a.Result();
    }
    std::vector<const FakeHttpTransport::Sent*> SentTo(const std::string& path) const {
        std::vector<const FakeHttpTransport::Sent*> out;
        for (auto& s : fake->sent)
            if (s.request.url == "https://b.example" + path) out.push_back(&s);
        return out;
    }

    TestWorld w;
    std::shared_ptr<FakeHttpTransport> fake = std::make_shared<FakeHttpTransport>(w.engine);
    std::map<std::string, std::vector<HttpResponse>> answers;
    std::shared_ptr<OnlineSdk> sdk;
};

TEST_F(OnlineSdkTest, SessionsPutEachEndpointUnderItsBaseAddress) {
    sdk->GetServerTime();
    sdk->RetrievePayoutOptions();
    sdk->RefreshWallet();
    std::vector<std::string> urls = fake->Paths();
    EXPECT_EQ(urls, (std::vector<std::string>{"https://b.example/user/v1/time",
                                              "https://b.example/payout/v1/options",
                                              "https://b.example/wallet/v1/wallet/balance"}));
}

TEST_F(OnlineSdkTest, ServerTimeIsReadAsIso8601AndRetriedAfter1Then3Seconds) {
    Answer("/user/v1/time", {Ok(R"({"time":"yesterday"})"), Ok(R"({"time":"yesterday"})"),
                             Ok(R"({"time":"2026-03-10T14:30:00+02:00"})")});
    auto time = Run(sdk->GetServerTime());
    ASSERT_TRUE(time);
    EXPECT_EQ(*time, DateTime::FromParts(2026, 3, 10, 12, 30, 0)) << "converted to UTC";
    auto tries = SentTo("/user/v1/time");
    ASSERT_EQ(tries.size(), 3u);
    // Each answer comes a frame after its request; the delay runs from there.
    EXPECT_NEAR(tries[1]->at - tries[0]->at, 1 + TestWorld::FrameSeconds, TestWorld::FrameSeconds + 1e-6);
    EXPECT_NEAR(tries[2]->at - tries[1]->at, 3 + TestWorld::FrameSeconds, TestWorld::FrameSeconds + 1e-6);
    EXPECT_EQ(w.log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Something went wrong with server time retrieval, retrying"));
    EXPECT_FALSE(sdk->refreshTimeSemaphore.IsLocked());
}

TEST_F(OnlineSdkTest, ServerTimeTexts) {
    struct Case {
        const char* text;
        bool valid;
        DateTime expected;
    };
    const Case cases[] = {
        {"2026-03-10T12:00:00Z", true, DateTime::FromParts(2026, 3, 10, 12, 0, 0)},
        {"2026-03-10T12:00:00.250Z", true, DateTime::FromParts(2026, 3, 10, 12, 0, 0, 250)},
        {"2026-03-10T12:00:00-01:30", true, DateTime::FromParts(2026, 3, 10, 13, 30, 0)},
        {"2026-03-10T12:00:00", true, DateTime::FromParts(2026, 3, 10, 12, 0, 0)}, // no zone: as it stands
        {"2026-02-30T12:00:00Z", false, {}},
        {"2026-03-10T12:00:00+25", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        DateTime parsed;
        EXPECT_EQ(OnlineSdk::ParseServerTime(c.text, parsed), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(parsed, c.expected) << c.text;
        }
    }
}

TEST_F(OnlineSdkTest, TheProfileDownloadRetriesUntilTheBackendAnswers) {
    Answer("/user/v1/profile", {FakeHttpTransport::Reply(404, R"({"err":"no","code":404})"),
                                FakeHttpTransport::Reply(0, ""), Ok(R"({"ps":{"ts":4}})")});
    auto profile = Run(sdk->DownloadUserProfile(0));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->ps.ts, 4);
    auto tries = SentTo("/user/v1/profile");
    ASSERT_EQ(tries.size(), 3u);
    EXPECT_NEAR(tries[2]->at - tries[1]->at, 3 + TestWorld::FrameSeconds, TestWorld::FrameSeconds + 1e-6);
}

TEST_F(OnlineSdkTest, TheVaultNamesTheCurrencyOfLaterTransfers) {
    Answer("/wallet/v1/vault/balance", {Ok(R"({"amount":40,"currency":"coins"})")});
    Answer("/wallet/v1/wallet/balance", {Ok(R"({"amount":7,"currency":"coins"})")});
    Answer("/wallet/v1/vault/transfer", {Ok(R"({"vaultBalance":{"amount":0,"currency":"coins"},)"
                                            R"("walletBalance":{"amount":47,"currency":"coins"}})")});
    int vaultChanges = 0, walletChanges = 0;
    struct Counter {
        int* n;
        void Count() { ++*n; }
    } v{&vaultChanges}, wl{&walletChanges};
    sdk->OnVaultBalanceChanged.Register(&v, &Counter::Count);
    sdk->OnWalletBalanceChanged.Register(&wl, &Counter::Count);

    EXPECT_EQ(sdk->WalletAmount(), -1);
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Wallet not initialized"));
    EXPECT_EQ(sdk->VaultAmount(), -1);
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Vault not initialized"));

    EXPECT_TRUE(Run(sdk->InitializeWalletSystem(0)));
    EXPECT_EQ(sdk->currencyName, "coins");
    EXPECT_EQ(sdk->VaultAmount(), 40);
    EXPECT_EQ(sdk->WalletAmount(), 7);
    EXPECT_TRUE(w.log.Has(LogLevel::Info, "Vault has: 40 coins"));
    EXPECT_EQ(SentTo("/wallet/v1/vault/balance").size(), 2u) << "a probe, then the read";

    EXPECT_TRUE(Run(sdk->TransferVaultCurrency(40)));
    auto transfer = SentTo("/wallet/v1/vault/transfer");
    ASSERT_EQ(transfer.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(transfer[0]->request.body),
              nlohmann::json::parse(R"({"reason":"transfer","value":{"amount":40,"currency":"coins"}})"));
    EXPECT_EQ(sdk->VaultAmount(), 0);
    EXPECT_EQ(sdk->WalletAmount(), 47);
    EXPECT_EQ(vaultChanges, 2);
    EXPECT_EQ(walletChanges, 2);
    sdk->OnVaultBalanceChanged.Unregister(&v, &Counter::Count);
    sdk->OnWalletBalanceChanged.Unregister(&wl, &Counter::Count);
}

TEST_F(OnlineSdkTest, UnreadableBalancesCountAsZero) {
    Answer("/wallet/v1/wallet/balance", {Ok("not json")});
    EXPECT_TRUE(Run(sdk->RefreshWallet()));
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "currencyName should be initialized from vault!"));
    EXPECT_EQ(sdk->WalletBalance()->amount, 0);
    EXPECT_EQ(sdk->WalletBalance()->currency, "vouchers");

    Answer("/wallet/v1/vault/balance", {Ok("[1,2]")});
    sdk->currencyName = "coins";
    EXPECT_TRUE(Run(sdk->RefreshVault()));
    EXPECT_EQ(sdk->currencyName, "vouchers");
    EXPECT_EQ(sdk->VaultBalance()->currency, "vouchers");

    Answer("/wallet/v1/vault/balance", {FakeHttpTransport::Reply(403, "")});
    EXPECT_FALSE(Run(sdk->RefreshVault())) << "an error leaves the balances as they were";
    EXPECT_EQ(sdk->VaultAmount(), 0);
}

TEST_F(OnlineSdkTest, WalletInitialisationProbesUntilTheVaultAnswersThenFailsOnAFailedRead) {
    Answer("/wallet/v1/vault/balance", {FakeHttpTransport::Reply(0, ""), FakeHttpTransport::Reply(0, ""),
                                        Ok(R"({"amount":1,"currency":"vouchers"})"),
                                        FakeHttpTransport::Reply(401, R"({"err":"who","code":401})")});
    EXPECT_FALSE(Run(sdk->InitializeWalletSystem(0)));
    auto tries = SentTo("/wallet/v1/vault/balance");
    ASSERT_EQ(tries.size(), 4u);
    EXPECT_NEAR(tries[1]->at - tries[0]->at, 1 + TestWorld::FrameSeconds, TestWorld::FrameSeconds + 1e-6);
    EXPECT_NEAR(tries[2]->at - tries[1]->at, 3 + TestWorld::FrameSeconds, TestWorld::FrameSeconds + 1e-6);
    EXPECT_TRUE(SentTo("/wallet/v1/wallet/balance").empty());
}

TEST_F(OnlineSdkTest, WalletCallsWaitForEachOtherOtherGroupsDoNot) {
    auto vault = sdk->RefreshVault();
    auto wallet = sdk->RefreshWallet();
    auto time = sdk->GetServerTime();
    EXPECT_EQ(fake->Paths(), (std::vector<std::string>{"https://b.example/wallet/v1/vault/balance",
                                                       "https://b.example/user/v1/time"}));
    w.Frame();
    EXPECT_EQ(fake->sent.size(), 3u) << "the wallet read goes once the vault read is answered";
    EXPECT_EQ(fake->sent[2].request.url, "https://b.example/wallet/v1/wallet/balance");
}

TEST_F(OnlineSdkTest, PayoutOptionsSignInAndPayouts) {
    Answer(
        "/payout/v1/options",
        {Ok(R"([{"id":1,"name":"PayPal","options":[{"id":{"type":"paypal","id":1},"units":100},)"
            R"({"id":{"type":"paypal","id":2},"units":200},{"id":{"type":"paypal","id":3},"units":500}]}])")});
    auto options = Run(sdk->RetrievePayoutOptions());
    ASSERT_TRUE(options);
    ASSERT_EQ(options->arrayContainer.size(), 1u);
    EXPECT_EQ(options->arrayContainer[0].options.size(), 3u);

    auto address = Run(sdk->AuthPaypal());
    ASSERT_TRUE(address);
    EXPECT_EQ(*address, "https://b.example/payout/v1/paypal/auth") << "the address the answer came from";
    Answer("/payout/v1/paypal/auth", {FakeHttpTransport::Reply(500, "")});
    auto none = sdk->AuthPaypal();
    EXPECT_FALSE(Run(none, 800));

    Answer("/payout/v1/request",
           {FakeHttpTransport::Reply(400, R"({"err":"insufficient wallet balance","code":400})")});
    Answer("/wallet/v1/wallet/balance", {Ok(R"({"amount":150,"currency":"vouchers"})")});
    sp::RequestPayout request;
    request.option = {"paypal", 2};
    auto refused = Run(sdk->RequestPayout(request));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->err, "insufficient wallet balance");
    EXPECT_EQ(nlohmann::json::parse(SentTo("/payout/v1/request")[0]->request.body),
              nlohmann::json::parse(R"({"option":{"type":"paypal","id":2}})"));
    EXPECT_EQ(sdk->WalletAmount(), 150) << "the wallet is read again after every payout request";

    Answer("/payout/v1/request", {Ok("{}")});
    EXPECT_FALSE(Run(sdk->RequestPayout(request)));
    Answer("/payout/v1/payouts", {Ok(R"([{"id":"p1","optionId":2,"status":"pending"}])")});
    auto list = Run(sdk->RetrievePayoutsStatus());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->arrayContainer.size(), 1u);
    EXPECT_EQ(list->arrayContainer[0].optionId, 2);
    EXPECT_EQ(list->arrayContainer[0].status, "pending");
}

TEST_F(OnlineSdkTest, AFailedImpressionIsLogged) {
    Answer("/reward/v1/impression", {FakeHttpTransport::Reply(409, R"({"err":"vault is full","code":409})")});
    EXPECT_FALSE(Run(sdk->PostImpressionCompleted()));
    EXPECT_TRUE(w.log.Has(LogLevel::Warning,
                          "Post Result failed with error EndpointError { err: vault is full, code: 409 }"));
    EXPECT_EQ(SentTo("/reward/v1/impression")[0]->request.body, "{}");
}

} // namespace
} // namespace sp::test
