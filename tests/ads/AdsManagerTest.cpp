#include "core/GlobalCallbacks.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdVideoView.h"
#include "popups/PopupWorld.h"
#include "ui/BlockingPopupBehaviour.h"
#include "ui/SimplePopupBehaviour.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

// The ads manager over the mediation stand-in, with the game's popups; every callback a video
// flow produces is written to one list in the order it happened.
struct AdsWorld : PopupWorld {
    std::vector<std::string> events;

    explicit AdsWorld(bool rewardAfterClose = false, bool available = true) {
        AdMediation::Instance().settings.rewardAfterClose = rewardAfterClose;
        AdMediation::Instance().settings.rewardedAvailable = available;
        GlobalCallbacks::AdWatchedDlg.Register(this, &AdsWorld::OnWatched);
        PopupFactory::PopupClosed.Register(this, &AdsWorld::OnPopupClosed);
    }
    ~AdsWorld() {
        GlobalCallbacks::AdWatchedDlg.Unregister(this, &AdsWorld::OnWatched);
        PopupFactory::PopupClosed.Unregister(this, &AdsWorld::OnPopupClosed);
    }
    void OnWatched() { events.push_back("watched"); }
    void OnPopupClosed(BasePopup* p) { events.push_back("popup closed: " + p->object().name); }

    void Watch(const std::string& tag) {
        ads->WatchRewardedAdWithAction(
            "extra_cards", [this, tag] { events.push_back(tag + " completed"); },
            [this, tag] { events.push_back(tag + " closed"); });
    }
    AdVideoView* Video() { return AdMediation::Instance().currentView(); }
    // The rewarded-ad events handed to the attribution service (held: no player id in these tests).
    std::vector<std::string> Tracked() {
        std::vector<std::string> out;
        for (const PredefinedAttributionEvent& e : TrackingManager::instance()->missedUserEvents()) {
            std::string line = PredefinedAttributionEvent::KindName(e.kind);
            for (const std::string& t : e.texts)
                line += " " + (t.empty() ? std::string("-") : t);
            out.push_back(line);
        }
        return out;
    }
    void CloseVideo() { Tap(Video()->closeButton.get()); }
    template <class P> std::vector<P*> Open() {
        std::vector<P*> out;
        for (auto& p : factory->activePopups)
            if (auto* q = dynamic_cast<P*>(p.get())) out.push_back(q);
        return out;
    }
};

TEST(RewardedVideo, AWatchedVideoRewardsThenClosesItsWaitPopup) {
    AdsWorld w;
    w.Watch("ad");
    ASSERT_EQ(w.Open<BlockingPopupBehaviour>().size(), 1u);
    EXPECT_EQ(w.Open<BlockingPopupBehaviour>()[0]->description->text,
              "Please wait for the ad to be loaded...");
    EXPECT_EQ(w.ads->rewarded.playState, RewardedAds::PlayState::WillPlay);
    ASSERT_TRUE(w.Video());
    w.Frames(2);
    EXPECT_EQ(w.ads->rewarded.playState, RewardedAds::PlayState::Playing) << "the video has opened";
    w.RunFor(4.8);
    EXPECT_TRUE(w.events.empty()) << "nothing before the end of the five seconds";
    w.RunFor(0.3);
    EXPECT_EQ(w.events, (std::vector<std::string>{"ad completed", "watched"}));
    w.CloseVideo();
    w.RunFor(0.2);
    EXPECT_EQ(w.events, (std::vector<std::string>{"ad completed", "watched", "ad closed",
                                                  "popup closed: BlockingPopup"}));
    EXPECT_FALSE(w.Video());
    EXPECT_EQ(w.ads->rewarded.playState, RewardedAds::PlayState::NotPlaying);
    EXPECT_TRUE(w.log.Has(LogLevel::Info, "Rewarded video placement: reward_name:Reward & reward_value:1 "));
    EXPECT_EQ(w.Tracked(), (std::vector<std::string>{"rewarded_ad_click IronSourceSDK - extra_cards",
                                                     "rewarded_ad_show IronSourceSDK - extra_cards",
                                                     "rewarded_ad_close IronSourceSDK - extra_cards"}));
}

TEST(RewardedVideo, ClosedBeforeRewardedClosesThePopupFirstThenRewards) {
    AdsWorld w(/*rewardAfterClose=*/true);
    w.Watch("ad");
    w.RunFor(5.2);
    EXPECT_TRUE(w.events.empty()) << "this network reports the reward only after the close";
    w.CloseVideo();
    EXPECT_EQ(w.events, (std::vector<std::string>{"ad closed", "ad completed", "watched"}));
    EXPECT_TRUE(w.Open<BlockingPopupBehaviour>()[0]->isClosing()) << "the wait popup closes first";
}

TEST(RewardedVideo, AVideoClosedEarlyRunsOnlyTheClosedAction) {
    for (bool rewardAfterClose : {false, true}) {
        SCOPED_TRACE(rewardAfterClose);
        AdsWorld w(rewardAfterClose);
        w.Watch("ad");
        w.RunFor(3.0);
        w.CloseVideo();
        w.RunFor(6.0);
        EXPECT_EQ(w.events, (std::vector<std::string>{"ad closed", "popup closed: BlockingPopup"}));
        EXPECT_EQ(w.Tracked(), (std::vector<std::string>{"rewarded_ad_click IronSourceSDK - extra_cards",
                                                         "rewarded_ad_show IronSourceSDK - extra_cards"}))
            << "no finished event without the reward";
    }
}

TEST(RewardedVideo, TwoTapsInOneFrameStartOneVideo) {
    AdsWorld w;
    w.Watch("first");
    w.Watch("second");
    EXPECT_EQ(w.events, (std::vector<std::string>{"second closed"})) << "the second tap is refused at once";
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Rewarded Ad is in playState = WillPlay"));
    auto errors = w.Open<SimplePopupBehaviour>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->description->text, "Cannot show an ad at this moment. Try again later.");
    EXPECT_EQ(w.Open<BlockingPopupBehaviour>().size(), 1u);
    w.RunFor(5.2);
    w.CloseVideo();
    EXPECT_EQ(w.events,
              (std::vector<std::string>{"second closed", "first completed", "watched", "first closed"}));
}

TEST(RewardedVideo, NoVideoAvailableShowsTheConnectionErrorThenClosed) {
    AdsWorld w(false, /*available=*/false);
    w.Watch("ad");
    EXPECT_EQ(w.events, (std::vector<std::string>{"ad closed"}));
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Rewarded Ad is not available from the SDK"));
    EXPECT_EQ(w.Open<SimplePopupBehaviour>().size(), 1u);
    EXPECT_TRUE(w.Open<BlockingPopupBehaviour>().empty());
    EXPECT_FALSE(w.Video());
    EXPECT_EQ(w.ads->rewarded.playState, RewardedAds::PlayState::NotPlaying);
    EXPECT_EQ(w.Tracked(), (std::vector<std::string>{"rewarded_ad_click IronSourceSDK - extra_cards"}));
}

TEST(RewardedVideo, AVideoThatFailsToShowTakesTheClosedPath) {
    AdsWorld w;
    AdMediation::Instance().videoViewTemplate = nullptr; // nothing to show it with
    w.Watch("ad");
    EXPECT_EQ(w.ads->rewarded.playState, RewardedAds::PlayState::WillPlay);
    w.RunFor(0.2);
    EXPECT_EQ(w.events, (std::vector<std::string>{"ad closed", "popup closed: BlockingPopup"}));
    EXPECT_EQ(w.ads->rewarded.playState, RewardedAds::PlayState::NotPlaying);
    EXPECT_TRUE(w.log.Contains("rewarded video failed to show: 520"));
    w.Watch("again"); // and the next request is possible
    EXPECT_EQ(w.ads->rewarded.playState, RewardedAds::PlayState::WillPlay);
}

TEST(RewardedVideo, APausedAppHoldsTheCountdown) {
    AdsWorld w;
    w.Watch("ad");
    w.RunFor(2.0);
    w.engine.SetPaused(true);
    w.RunFor(10.0);
    EXPECT_TRUE(w.events.empty());
    EXPECT_NEAR(w.Video()->remaining(), 3.0, 0.05);
    w.engine.SetPaused(false);
    w.RunFor(3.1);
    EXPECT_EQ(w.events, (std::vector<std::string>{"ad completed", "watched"}));
}

TEST(AdsStartUp, RegistersTheCallbacksOnceTheMediationLinkIsUp) {
    FeatureSaveWorld w;
    auto* ads = w.Spawn<AdsManager>("AdsManager");
    w.Frames(3);
    w.Spawn<TrackingManager>("TrackingManager");
    w.Frames(3);
    EXPECT_FALSE(ads->isInitialized()) << "the tracking manager has not reported the mediation link";
    bool linkUp = false;
    ads->mediationLinkReady = [&] { return linkUp; };
    w.Frames(3);
    EXPECT_FALSE(ads->isInitialized());
    EXPECT_EQ(ads->banner.bannerState, BannerAd::BannerState::InvalidState);
    EXPECT_EQ(ads->interstitial.playState, InterstitalVideos::PlayState::NotInitialized);
    linkUp = true;
    w.Frame();
    EXPECT_TRUE(ads->isInitialized());
    EXPECT_TRUE(w.log.Has(LogLevel::Info, "AdsManager Initialize"));
    EXPECT_EQ(ads->banner.bannerState, BannerAd::BannerState::CanRequest);
    EXPECT_EQ(ads->interstitial.playState, InterstitalVideos::PlayState::NotPlaying);
    ads->interstitial.RegisterCallbacks();
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "Multiple calls to Registercallbacks?"));
}

TEST(Banner, HidingWithoutABannerWarnsAndShowingLoadsOne) {
    AdsWorld w;
    w.ads->HideBanner();
    EXPECT_TRUE(w.log.Has(LogLevel::Warning, "Not showing a banner?"));
    EXPECT_EQ(w.ads->GetBannerState(), BannerAd::BannerState::CanRequest);
    w.ads->ShowBanner();
    EXPECT_EQ(w.ads->GetBannerState(), BannerAd::BannerState::RequestInProgress);
    w.ads->ShowBanner();
    EXPECT_TRUE(
        w.log.Has(LogLevel::Warning, "LoadBanner:: Cannot request a banner, state = RequestInProgress"));
    w.Frame();
    EXPECT_EQ(w.ads->GetBannerState(), BannerAd::BannerState::ActiveBanner);
    EXPECT_TRUE(AdMediation::Instance().bannerShown());
    w.log.Clear();
    w.ads->HideBanner();
    EXPECT_EQ(w.log.Count(LogLevel::Warning), 0);
    EXPECT_FALSE(AdMediation::Instance().bannerShown());

    AdMediation::Instance().settings.bannerAvailable = false;
    w.ads->ShowBanner();
    w.Frame();
    EXPECT_EQ(w.ads->GetBannerState(), BannerAd::BannerState::CanRequest) << "a failed load may be retried";
}

TEST(Interstitial, OneIsLoadedAfterEveryShow) {
    AdsWorld w;
    w.Frame(); // the first one loads right after registration
    int finished = 0;
    EXPECT_TRUE(w.ads->RequestInterstial([&] { ++finished; }));
    EXPECT_EQ(w.ads->interstitial.playState, InterstitalVideos::PlayState::WillPlay);
    EXPECT_FALSE(w.ads->RequestInterstial([&] { ++finished; })) << "none is ready while one shows";
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "interstiatial failed"));
    w.Frames(2);
    EXPECT_EQ(w.ads->interstitial.playState, InterstitalVideos::PlayState::Playing);
    w.RunFor(3.2);
    w.CloseVideo();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(w.ads->interstitial.playState, InterstitalVideos::PlayState::NotPlaying);
    w.Frame();
    EXPECT_TRUE(AdMediation::Instance().IsInterstitialReady()) << "the next one is loaded";
}

} // namespace
} // namespace sp::test
