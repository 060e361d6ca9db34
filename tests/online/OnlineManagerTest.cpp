#include "core/TimerUtility.h"
#include "online/OnlineWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

TEST(OnlineManager, BootCorrectsTheClockLoadsTheProfileAndKnowsVaultAndWallet) {
    OnlineWorld w;
    w.server->store().SaveProfile(w.playerId,
                                  R"({"ps":{"ts":5,"s":false,"screenTime":77},"countryIso":"DE"})", "x");
    w.CreditVault(w.playerId, 40);
    backend::BackendStore::Balances after;
    ASSERT_TRUE(w.server->store().TransferToWallet(w.playerId, 15, after));

    ASSERT_TRUE(w.Boot());
    OnlineManager& online = w.Online();
    EXPECT_EQ(online.currentState(), OnlineManager::LoggedIn | OnlineManager::ValidServerTime |
                                         OnlineManager::ValidProfile | OnlineManager::PaymentInitialized);
    EXPECT_TRUE(online.IsLoggedIn());
    EXPECT_EQ(online.userId(), w.playerId);
    EXPECT_EQ(online.advertisingId(), w.advertisingId);

    // The device's clock says March, the server June: the game's clock follows the server.
    DateTime server = DateTime::FromTicks(w.serverNowTicks.load());
    EXPECT_LT(std::abs((TimerUtility::CurrentTime() - server).TotalSeconds()), 1.0);
    EXPECT_GT(std::abs((w.clock.UtcNow() - server).TotalDays()), 50.0);

    SaveObject* save = w.Save();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->ps.ts, 5);
    EXPECT_EQ(save->ps.screenTime, 77);
    EXPECT_FALSE(save->ps.soundOn) << "read back from its saved form";
    EXPECT_EQ(save->countryIso, "DE");
    ASSERT_TRUE(w.RunUntilOnline([] { return PlayerProfileManager::instance()->isLoaded(); }, 1));
    EXPECT_EQ(PlayerProfileManager::instance()->profileSave(), &save->ps);

    EXPECT_EQ(online.VaultAmont(), 25);
    EXPECT_EQ(online.WalletAmount(), 15);
    EXPECT_EQ(online.onlineSdk()->currencyName, "vouchers");

    // The backend saw the game's identity on every request.
    for (auto& e : w.recorder->exchanges())
        EXPECT_EQ(e.status, 200) << e.url;
    EXPECT_EQ(w.server->CountRequests("GET", "/user/v1/time"), 1);
    EXPECT_EQ(w.server->CountRequests("GET", "/user/v1/profile"), 1);
}

TEST(OnlineManager, ANewPlayerStartsFromAFreshSave) {
    OnlineWorld w;
    ASSERT_TRUE(w.Boot());
    ASSERT_NE(w.Save(), nullptr);
    EXPECT_EQ(w.Save()->ps.ts, 0);
    EXPECT_EQ(w.Online().VaultAmont(), 0);
    EXPECT_EQ(w.Online().WalletAmount(), 0);
}

TEST(OnlineManager, UploadsFollowAtMostOnceAMinute) {
    OnlineWorld w;
    ASSERT_TRUE(w.Boot());
    SaveManager& saves = *SaveManager::instance();
    std::vector<double> uploads;
    int seen = 0;
    double end = w.engine.time().unscaledTime + 200;
    double nextRequest = 0;
    while (w.engine.time().unscaledTime < end) {
        double now = w.engine.time().unscaledTime;
        if (now >= nextRequest) { // the screen-time counter asks for a save every second
            w.Save()->ps.screenTime = static_cast<int>(now);
            saves.RequestSave();
            nextRequest = now + 1;
        }
        w.Step();
        int count = static_cast<int>(w.recorder->To("POST", "/user/v1/profile/edit").size());
        if (count > seen) {
            uploads.push_back(w.engine.time().unscaledTime);
            seen = count;
        }
    }
    ASSERT_GE(uploads.size(), 3u);
    ASSERT_LE(uploads.size(), 4u);
    for (size_t i = 1; i < uploads.size(); ++i) {
        EXPECT_GE(uploads[i] - uploads[i - 1], 60.0) << i;
        EXPECT_LT(uploads[i] - uploads[i - 1], 61.0) << i;
    }
    w.RunUntilOnline([&] { return w.transport->InFlight() == 0; });
    auto stored = w.StoredProfile();
    ASSERT_TRUE(stored);
    EXPECT_NEAR((*stored)["ps"]["screenTime"].get<double>(), uploads.back() - 1, 1.5)
        << "the backend holds what the last upload carried";
}

TEST(OnlineManager, TwoUploadsInOneFrameMakeOneRequest) {
    OnlineWorld w;
    ASSERT_TRUE(w.Boot());
    w.RunUntilOnline([&] { return w.transport->InFlight() == 0; });
    size_t before = w.recorder->To("POST", "/user/v1/profile/edit").size();
    w.Save()->ps.ts = 9;
    TaskHandle first = w.Online().UploadSave(*w.Save());
    w.Save()->ps.ts = 10; // the running upload has what it needs; the newer record is not queued
    TaskHandle second = w.Online().UploadSave(*w.Save());
    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    ASSERT_TRUE(w.RunUntilOnline([&] { return !first.IsRunning(); }, 5));
    EXPECT_FALSE(second.IsRunning()) << "both callers hold the same upload";
    EXPECT_EQ(w.recorder->To("POST", "/user/v1/profile/edit").size(), before + 1);
    EXPECT_EQ((*w.StoredProfile())["ps"]["ts"], 9);
}

TEST(OnlineManager, PauseClearsTheServerTimeAndResumeFetchesItAgain) {
    OnlineWorld w;
    ASSERT_TRUE(w.Boot());
    EXPECT_TRUE(w.Online().IsCurrentTimeValid());
    backend::FaultRule slow;
    slow.path = "/user/v1/time";
    slow.latencyMs = 100;
    w.server->faults().SetRules({slow});
    w.engine.SetPaused(true);
    EXPECT_FALSE(w.Online().IsCurrentTimeValid()) << "at once";
    w.RunOnlineFor(10);
    EXPECT_FALSE(w.Online().IsCurrentTimeValid());
    EXPECT_EQ(w.recorder->To("GET", "/user/v1/time").size(), 1u);
    w.engine.SetPaused(false);
    EXPECT_FALSE(w.Online().IsCurrentTimeValid()) << "not before the time has come";
    w.Frame(0);
    EXPECT_FALSE(w.Online().IsCurrentTimeValid());
    ASSERT_TRUE(w.RunUntilOnline([&] { return w.Online().IsCurrentTimeValid(); }, 5));
    EXPECT_EQ(w.recorder->To("GET", "/user/v1/time").size(), 2u);
}

TEST(OnlineManager, NothingHappensUntilTheNetworkIsReachable) {
    OnlineWorld w;
    w.network->value = Reachability::NotReachable;
    w.SpawnManagers();
    w.RunFor(30);
    EXPECT_TRUE(w.recorder->exchanges().empty());
    EXPECT_TRUE(TrackingManager::instance()->userId().empty()) << "the attribution waits for the network too";
    EXPECT_FALSE(w.Online().IsLoggedIn());
    w.network->value = Reachability::ReachableViaCarrierDataNetwork;
    ASSERT_TRUE(w.RunUntilOnline([&] { return w.Online().isInitialized(); }, 60));
    EXPECT_EQ(w.recorder->exchanges().front().url, w.server->RootAddress() + "/user/v1/time");
}

TEST(OnlineManager, OperationsBeforeTheStartUpFinishedReportFailureAtOnce) {
    OnlineWorld w;
    w.network->value = Reachability::NotReachable;
    w.SpawnManagers();
    OnlineManager& online = w.Online();
    int calls = 0;
    bool ok = true;
    std::optional<std::vector<PayoutProvider>> providers{std::vector<PayoutProvider>{}};
    std::optional<RequestPayoutResult> payout;
    w.Start(online.TransferToWallet(5, [&](bool r) { ok = r, ++calls; }));
    w.Start(online.RetrievePayoutOptions([&](auto list) { providers = list, ++calls; }));
    w.Start(online.RequestPayout(
        PayoutOption{}, [&](RequestPayoutResult r) { payout = r, ++calls; }, ""));
    w.Start(online.RefreshVault());
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(providers);
    EXPECT_EQ(payout, RequestPayoutResult::OnlineNotInitialized);
    EXPECT_EQ(w.log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Online Manager not initilized"));
    EXPECT_EQ(online.WalletAmount(), -1);
}

TEST(OnlineManager, TheSimpleTasksPassTheBackendsAnswers) {
    OnlineWorld w([](backend::BackendSettings& s) {
        s.payoutProviders = nlohmann::json::parse(
            R"([{"id":3,"name":"PayPal","options":[{"id":{"type":"paypal","id":1},"units":100},{"id":{"type":"paypal","id":2},"units":200}]}])");
    });
    ASSERT_TRUE(w.Boot());
    w.CreditVault(w.playerId, 30);
    OnlineManager& online = w.Online();
    bool done = false;
    w.Start([](OnlineManager& o, bool& d) -> FrameTask {
        co_await o.RefreshVault();
        d = true;
    }(online, done));
    ASSERT_TRUE(w.RunUntilOnline([&] { return done; }, 5));
    EXPECT_EQ(online.VaultAmont(), 30);

    std::optional<bool> moved;
    w.Start(online.TransferToWallet(20, [&](bool r) { moved = r; }));
    ASSERT_TRUE(w.RunUntilOnline([&] { return moved.has_value(); }, 5));
    EXPECT_TRUE(*moved);
    EXPECT_EQ(online.VaultAmont(), 10);
    EXPECT_EQ(online.WalletAmount(), 20);
    moved.reset();
    w.Start(online.TransferToWallet(11, [&](bool r) { moved = r; }));
    ASSERT_TRUE(w.RunUntilOnline([&] { return moved.has_value(); }, 5));
    EXPECT_FALSE(*moved) << "more than the vault holds";
    EXPECT_EQ(online.VaultAmont(), 10);

    std::optional<std::optional<std::vector<PayoutProvider>>> providers;
    w.Start(online.RetrievePayoutOptions([&](auto list) { providers = list; }));
    ASSERT_TRUE(w.RunUntilOnline([&] { return providers.has_value(); }, 5));
    ASSERT_TRUE(*providers);
    ASSERT_EQ((*providers)->size(), 1u);
    EXPECT_EQ((**providers)[0].options[1].units, 200);

    std::optional<bool> impression;
    w.Start(online.PostAdImpression([&](bool r) { impression = r; }));
    ASSERT_TRUE(w.RunUntilOnline([&] { return impression.has_value(); }, 5));
    EXPECT_TRUE(*impression);
    EXPECT_EQ(online.VaultAmont(), 11);
}

} // namespace
} // namespace sp::test
