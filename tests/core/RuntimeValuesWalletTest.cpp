#include "core/RuntimeValues.h"
#include "online/OnlineWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>

namespace sp::test {
namespace {

using WalletEvents = std::vector<std::array<int, 3>>; // (wallet_amount, sink, source) each

// The online managers against the reference backend, events going to the same backend, and the
// runtime values watching the wallet. Money reaches the wallet as the offerwall's does: the vault
// is credited, then moved into the wallet.
class RuntimeValuesWallet : public ::testing::Test {
protected:
    OnlineWorld w;

    void Start() {
        w.settings.events.host = w.server->RootAddress();
        GameSettings::SetCurrent(w.settings);
        ASSERT_TRUE(w.Boot());
        w.Spawn<RuntimeValues>("RuntimeValues");
        w.CreditVault(w.playerId, 50);
    }
    void Transfer(int amount) {
        std::optional<bool> moved;
        w.Start(w.Online().TransferToWallet(amount, [&](bool ok) { moved = ok; }));
        ASSERT_TRUE(w.RunUntilOnline([&] { return moved.has_value(); }, 5));
        ASSERT_TRUE(*moved);
    }
    // The wallet events the backend has received.
    WalletEvents Received() {
        WalletEvents out;
        for (auto& e : w.server->store().Events()) {
            auto j = nlohmann::json::parse(e.text);
            if (j["event_name"] != "wallet.refresh.system") continue;
            auto& d = j["event_data"];
            out.push_back({d["wallet_amount"].get<int>(), d["sink"].get<int>(), d["source"].get<int>()});
        }
        return out;
    }
    bool RunUntilReceived(size_t count) {
        return w.RunUntilOnline([&] { return Received().size() == count; }, 10);
    }
};

TEST_F(RuntimeValuesWallet, EachChangeIsReportedOnceWithTheDifference) {
    ASSERT_NO_FATAL_FAILURE(Start());
    w.RunOnlineFor(6);
    EXPECT_TRUE(Received().empty()) << "no change yet";
    Transfer(20);
    ASSERT_EQ(w.Online().WalletAmount(), 20);
    ASSERT_TRUE(RunUntilReceived(1));
    Transfer(15);
    ASSERT_TRUE(RunUntilReceived(2));
    w.RunOnlineFor(8);
    EXPECT_EQ(Received(), (WalletEvents{{20, 0, 20}, {35, 0, 15}}));
}

TEST_F(RuntimeValuesWallet, AWalletNotKnownAtStartIsNoChangeOnceItIsKnown) {
    backend::FaultRule unavailable;
    unavailable.method = "GET";
    unavailable.path = "/wallet/v1/wallet/balance";
    unavailable.status = 400; // not retried
    w.server->faults().SetRules({unavailable});
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(w.Online().WalletAmount(), -1) << "the start-up could not read the wallet";
    w.server->faults().Clear();
    w.log.Clear();
    w.RunOnlineFor(6);
    EXPECT_FALSE(w.log.Contains("Wallet not initialized")) << "looking at an unknown wallet logs nothing";
    Transfer(20); // the wallet becomes known (20): that is not a change of 21 from -1
    w.RunOnlineFor(6);
    EXPECT_TRUE(Received().empty());
    Transfer(15);
    ASSERT_TRUE(RunUntilReceived(1));
    EXPECT_EQ(Received(), (WalletEvents{{35, 0, 15}}));
}

} // namespace
} // namespace sp::test
