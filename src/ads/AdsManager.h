#pragma once

#include "ads/BannerAd.h"
#include "ads/InterstitalVideos.h"
#include "ads/RewardedAds.h"
#include "core/AppSingleton.h"

#include <functional>
#include <string>

namespace sp {

// Rewarded videos, interstitials and banners over the ad mediation service. Features ask for a
// rewarded video with WatchRewardedAdWithAction; the rest is offered for completeness.
class AdsManager : public AppSingleton<AdsManager> {
public:
    using Action = std::function<void()>;

    RewardedAds rewarded;
    InterstitalVideos interstitial;
    BannerAd banner;

    // A rewarded video for a feature. placement names the feature in the tracking events only.
    // Granted: a wait popup stays up until the video closes; completedAction runs when the
    // video has earned its reward (then AdWatchedDlg is raised), closedAction when it closes;
    // the two run in the order the service reports them. Refused: the "Connection Error" popup,
    // then closedAction. A video closed early runs only closedAction.
    void WatchRewardedAdWithAction(const std::string& placement, Action completedAction,
                                   Action closedAction = {});
    bool RequestRewardedAd(OnAdClosed adClosedCallback, OnAdRewarded adRewardedCallback);
    bool RequestInterstial(OnInterstitalVideoFinished onVideoFinished);
    void ShowBanner() { banner.LoadBanner(); }
    void HideBanner() { banner.DestroyBanner(); }
    BannerAd::BannerState GetBannerState() const { return banner.bannerState; }

    // The service's callbacks are registered (start-up has finished).
    bool isInitialized() const { return initialized_; }
    // Whether the mediation service's link is up; by default the tracking manager's report (the
    // install-attribution integration brings the service up). Replaceable in tests.
    std::function<bool()> mediationLinkReady;

    static constexpr const char* WaitText = "Please wait for the ad to be loaded...";
    static constexpr const char* ErrorTitle = "Connection Error";
    static constexpr const char* ErrorText = "Cannot show an ad at this moment. Try again later.";

protected:
    void OnCreated() override;
    void OnPause(bool paused) override;

private:
    FrameTask StartUp();
    bool initialized_ = false;
};

} // namespace sp
