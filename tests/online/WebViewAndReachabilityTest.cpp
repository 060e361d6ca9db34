#include "online/LoopbackBackend.h"
#include "online/PaypalSignInPanel.h"
#include "platform/BackendProbeReachability.h"
#include "platform/WebView.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

TEST(WebViewPage, ReadsTheTitleAndLinksMadeAbsolute) {
    std::string title;
    std::vector<WebView::Link> links;
    WebView::ReadPage(R"(<html><head><title>Sign &amp; link</title></head><body>
        <a id="approve" href="/payout/v1/paypal/approve?session=ab&amp;x=1">Appr<b>ove</b></a>
        <A HREF="decline?session=ab">Decline</A> <a name="anchor">no link</a>
        <a href="https://other.example/help">Help</a></body></html>)",
                      "http://127.0.0.1:9/payout/v1/paypal/signin?session=ab", title, links);
    EXPECT_EQ(title, "Sign & link");
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].text, "Approve");
    EXPECT_EQ(links[0].url, "http://127.0.0.1:9/payout/v1/paypal/approve?session=ab&x=1");
    EXPECT_EQ(links[1].url, "http://127.0.0.1:9/payout/v1/paypal/decline?session=ab");
    EXPECT_EQ(links[2].url, "https://other.example/help");
}

TEST(SignInPanel, EndsByTheFinishingAddressAndStartsOnce) {
    LoopbackWorld w;
    auto* panel = w.Spawn<PaypalSignInPanel>("Panel");
    std::string root = w.server->RootAddress();
    panel->StartWebView(root + "/payout/v1/paypal/finished?status=cancelled");
    EXPECT_EQ(panel->loginState(), PaypalSignInPanel::State::Loaded);
    panel->StartWebView(root + "/x");
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Cannot start webview"));
    ASSERT_TRUE(w.RunUntilOnline([&] { return panel->Finished(); }, 5));
    EXPECT_EQ(panel->loginState(), PaypalSignInPanel::State::Completed_Failed)
        << "finished, but not with success";
    w.Frame();
    EXPECT_EQ(w.engine.FindObject("WebView"), nullptr);

    auto* other = w.Spawn<PaypalSignInPanel>("Other");
    other->StartWebView(root + "/payout/v1/paypal/finished?status=success");
    ASSERT_TRUE(w.RunUntilOnline([&] { return other->Finished(); }, 5));
    EXPECT_EQ(other->loginState(), PaypalSignInPanel::State::Completed_Success);
}

TEST(BackendProbe, ReachableWhenTheBackendTakesConnections) {
    LoopbackWorld w;
    BackendProbeReachability up(w.server->RootAddress(), 5);
    EXPECT_EQ(up.Current(), Reachability::NotReachable) << "until the first probe has answered";
    ASSERT_TRUE(w.RunUntilOnline([&] { return up.Current() != Reachability::NotReachable; }, 2));
    EXPECT_EQ(up.Current(), Reachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(w.server->Requests().size(), 0u) << "a connection only, no request";
    size_t probes = w.recorder->exchanges().size();
    w.RunOnlineFor(4);
    up.Current();
    EXPECT_EQ(w.recorder->exchanges().size(), probes) << "at most one probe every 5 s";
    w.RunOnlineFor(1.1);
    up.Current();
    EXPECT_EQ(w.recorder->exchanges().size(), probes + 1);

    int port = w.server->port();
    w.server->Stop();
    BackendProbeReachability down("http://127.0.0.1:" + std::to_string(port), 5);
    down.Current();
    ASSERT_TRUE(w.RunUntilOnline([&] { return w.transport->InFlight() == 0; }, 5));
    EXPECT_EQ(down.Current(), Reachability::NotReachable);
    EXPECT_EQ(w.log.Count(LogLevel::Warning), 0) << "probes do not fill the log";
}

} // namespace
} // namespace sp::test
