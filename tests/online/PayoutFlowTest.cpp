#include "online/OnlineWorld.h"
#include "online/PaypalSignInPanel.h"
#include "platform/WebView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

const char* Providers = R"([{"id":4,"name":"PayPal","options":[
    {"id":{"type":"paypal","id":1},"name":"5 EUR","payout":{"amount":5,"currency":"EUR"},"units":500},
    {"id":{"type":"paypal","id":2},"name":"10 EUR","payout":{"amount":10,"currency":"EUR"},"units":1000}]}])";

// A booted game whose player has wallet units, asking for payouts.
class PayoutFlow : public ::testing::Test {
protected:
    PayoutFlow() {
        w.CreditVault(w.playerId, 1200);
        backend::BackendStore::Balances after;
        w.server->store().TransferToWallet(w.playerId, 1200, after);
        EXPECT_TRUE(w.Boot());
    }

    PayoutOption Option(int id) {
        PayoutOption o;
        o.id = {"paypal", id};
        o.units = id == 1 ? 500 : 1000;
        return o;
    }
    // Starts a payout; the results it reports, in order.
    std::shared_ptr<std::vector<RequestPayoutResult>> Pay(int option) {
        auto results = std::make_shared<std::vector<RequestPayoutResult>>();
        task = w.Start(w.Online().RequestPayout(
            Option(option), [results](RequestPayoutResult r) { results->push_back(r); },
            "player@example.com"));
        return results;
    }
    WebView* View() {
        SceneObject* o = w.engine.FindObject("WebView");
        return o ? o->GetComponent<WebView>() : nullptr;
    }
    // Waits for the sign-in page and picks one of its links.
    void SignIn(const std::string& link) {
        ASSERT_TRUE(w.RunUntilOnline([&] { return View() && !View()->isLoading(); }, 10));
        EXPECT_EQ(View()->status(), 200);
        EXPECT_NE(View()->url().find("/payout/v1/paypal/signin?session="), std::string::npos)
            << View()->url();
        // The player taps the link's button.
        Button* tapped = nullptr;
        for (Button* b : View()->object().GetComponentsInChildren<Button>())
            if (Text* label = b->object().GetComponentInChildren<Text>(); label && label->text == link)
                tapped = b;
        ASSERT_NE(tapped, nullptr) << View()->links().size() << " links";
        tapped->Click();
        EXPECT_TRUE(View()->isLoading());
    }

    OnlineWorld w{[](backend::BackendSettings& s) { s.payoutProviders = nlohmann::json::parse(Providers); }};
    TaskHandle task;
};

TEST_F(PayoutFlow, TheFirstPayoutSignsInTheNextGoesStraightToTheRequest) {
    auto first = Pay(2);
    SignIn("Approve");
    ASSERT_TRUE(w.RunUntilOnline([&] { return !task.IsRunning(); }, 10));
    EXPECT_EQ(*first, std::vector<RequestPayoutResult>{RequestPayoutResult::PayoutSuccessfull});
    EXPECT_TRUE(w.Save()->isPaypalAuth());
    EXPECT_EQ(View(), nullptr) << "the web view is gone";
    EXPECT_EQ(w.Online().object().GetComponent<PaypalSignInPanel>(), nullptr) << "and so is the panel";
    EXPECT_TRUE(w.log.Has(LogLevel::Info, "statusCode = 200"));
    EXPECT_TRUE(w.log.Contains("current url =" + w.server->RootAddress() +
                               "/payout/v1/paypal/finished?status=success"));
    EXPECT_EQ(w.Online().WalletAmount(), 200);
    EXPECT_EQ(w.server->store().ListPayouts(w.playerId).size(), 1u);
    EXPECT_EQ(w.recorder->To("GET", "/wallet/v1/vault/balance").size(), 3u)
        << "the vault is read after the payout";

    // Units arrive in the vault; the game moves them and pays again, without a sign-in.
    w.CreditVault(w.playerId, 300);
    std::optional<bool> moved;
    w.Start(w.Online().TransferToWallet(300, [&](bool r) { moved = r; }));
    ASSERT_TRUE(w.RunUntilOnline([&] { return moved.has_value(); }, 5));
    size_t signIns = w.recorder->To("GET", "/payout/v1/paypal/auth").size();
    auto second = Pay(1);
    bool viewSeen = false;
    ASSERT_TRUE(w.RunUntilOnline(
        [&] {
            viewSeen = viewSeen || View();
            return !task.IsRunning();
        },
        10));
    EXPECT_FALSE(viewSeen);
    EXPECT_EQ(*second, std::vector<RequestPayoutResult>{RequestPayoutResult::PayoutSuccessfull});
    EXPECT_EQ(w.recorder->To("GET", "/payout/v1/paypal/auth").size(), signIns);
    EXPECT_EQ(w.server->store().ListPayouts(w.playerId).size(), 2u);
    EXPECT_EQ(w.Online().WalletAmount(), 0);
}

TEST_F(PayoutFlow, ADeclinedSignInReportsOnceAndPaysNothing) {
    auto results = Pay(2);
    SignIn("Decline");
    ASSERT_TRUE(w.RunUntilOnline([&] { return !task.IsRunning(); }, 10));
    EXPECT_EQ(*results, std::vector<RequestPayoutResult>{RequestPayoutResult::PaypalLoginFailed});
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Paypal login failed"));
    EXPECT_FALSE(w.Save()->isPaypalAuth());
    EXPECT_TRUE(w.recorder->To("POST", "/payout/v1/request").empty());
    EXPECT_EQ(View(), nullptr);
}

TEST_F(PayoutFlow, ClosingTheSignInEarlyCountsAsFailed) {
    auto results = Pay(2);
    ASSERT_TRUE(w.RunUntilOnline([&] { return View() && !View()->isLoading(); }, 10));
    Button* close = View()->object().Find("Close")->GetComponent<Button>();
    close->Click();
    ASSERT_TRUE(w.RunUntilOnline([&] { return !task.IsRunning(); }, 10));
    EXPECT_EQ(*results, std::vector<RequestPayoutResult>{RequestPayoutResult::PaypalLoginFailed});
}

TEST_F(PayoutFlow, ABackendRejectionReportsRequestPayoutFailedOnce) {
    w.Save()->SetPaypalAuth(true); // the game thinks so, the backend has no linked account
    auto results = Pay(1);
    ASSERT_TRUE(w.RunUntilOnline([&] { return !task.IsRunning(); }, 10));
    EXPECT_EQ(*results, std::vector<RequestPayoutResult>{RequestPayoutResult::RequestPayoutFailed});
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Payout failed"));
    EXPECT_TRUE(w.recorder->To("GET", "/payout/v1/paypal/auth").empty());
    EXPECT_EQ(w.Online().WalletAmount(), 1200);
}

TEST_F(PayoutFlow, TooFewWalletUnitsAreRefusedBeforeAnyRequest) {
    size_t before = w.recorder->exchanges().size();
    PayoutOption dear = Option(2);
    dear.units = 5000;
    std::vector<RequestPayoutResult> results;
    w.Start(w.Online().RequestPayout(
        dear, [&](RequestPayoutResult r) { results.push_back(r); }, ""));
    EXPECT_EQ(results, std::vector<RequestPayoutResult>{RequestPayoutResult::RequestPayoutFailed});
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "insuficient wallet currency for payouts"));
    EXPECT_EQ(w.recorder->exchanges().size(), before);
}

} // namespace
} // namespace sp::test
