#include "ads/AdsManager.h"

#include "analytics/TrackingManager.h"
#include "core/GameSettings.h"
#include "core/GlobalCallbacks.h"
#include "platform/ads/AdMediation.h"
#include "ui/BlockingPopupBehaviour.h"
#include "ui/PopupFactory.h"

#include <memory>

namespace sp {

namespace {

void TrackClick(const std::string& placement) {
    if (TrackingManager* t = TrackingManager::instanceOrNull()) t->TrackAdRewardedClickEvent(placement);
}
void TrackShow(const std::string& placement) {
    if (TrackingManager* t = TrackingManager::instanceOrNull()) t->TrackAdRewardedShowEvent(placement);
}
void TrackFinished(const std::string& placement, int64_t milliseconds) {
    if (TrackingManager* t = TrackingManager::instanceOrNull())
        t->TrackAdRewardedFinishedEvent(placement, milliseconds);
}

// Elapsed real time between Start and Stop, in milliseconds.
class Stopwatch {
public:
    void Start() {
        running_ = true;
        start_ = Time::unscaledTime();
    }
    void Stop() {
        if (!running_) return;
        elapsed_ += Time::unscaledTime() - start_;
        running_ = false;
    }
    int64_t ElapsedMilliseconds() const {
        double total = elapsed_ + (running_ ? Time::unscaledTime() - start_ : 0.0);
        return static_cast<int64_t>(total * 1000.0);
    }

private:
    bool running_ = false;
    double start_ = 0, elapsed_ = 0;
};

// What one rewarded video's handlers share.
struct WatchState {
    std::string placement;
    Stopwatch stopwatch;
    Ref<BlockingPopupBehaviour> waitPopup;
};

AdMediation::Settings ReadSettings() {
    const GameSettings& s = GameSettings::Current();
    AdMediation::Settings out;
    out.videoSeconds = s.Get<double>("/ads/videoSeconds", out.videoSeconds);
    out.interstitialSeconds = s.Get<double>("/ads/interstitialSeconds", out.interstitialSeconds);
    out.rewardedAvailable = s.Get<bool>("/ads/available", out.rewardedAvailable);
    out.interstitialAvailable = s.Get<bool>("/ads/interstitialAvailable", out.interstitialAvailable);
    out.bannerAvailable = s.Get<bool>("/ads/bannerAvailable", out.bannerAvailable);
    out.rewardAfterClose = s.Get<bool>("/ads/rewardAfterClose", out.rewardAfterClose);
    return out;
}

} // namespace

void AdsManager::OnCreated() {
    AdMediation::Instance().settings = ReadSettings();
    StartTask(StartUp());
}

FrameTask AdsManager::StartUp() {
    co_await Until([this] {
        if (mediationLinkReady) return mediationLinkReady();
        TrackingManager* t = TrackingManager::instanceOrNull();
        return t && t->ironsourceInitialized();
    });
    Log::Info("AdsManager Initialize");
    rewarded.RegisterCallbacks();
    banner.RegisterCallbacks();
    interstitial.RegisterCallbacks();
    initialized_ = true;
}

void AdsManager::OnPause(bool paused) {
    Log::Debug(std::string("[Ads] application paused: ") + (paused ? "true" : "false"));
    AdMediation::Instance().SetPause(paused);
}

bool AdsManager::RequestRewardedAd(OnAdClosed adClosedCallback, OnAdRewarded adRewardedCallback) {
    return rewarded.RequestRewardedAdd(std::move(adClosedCallback), std::move(adRewardedCallback));
}

bool AdsManager::RequestInterstial(OnInterstitalVideoFinished onVideoFinished) {
    return interstitial.ShowInterstitialAd(std::move(onVideoFinished));
}

void AdsManager::WatchRewardedAdWithAction(const std::string& placement, Action completedAction,
                                           Action closedAction) {
    auto state = std::make_shared<WatchState>();
    state->placement = placement;
    TrackClick(placement);

    auto onRewarded = [state, completedAction] {
        TrackFinished(state->placement, state->stopwatch.ElapsedMilliseconds());
        if (completedAction) completedAction();
        GlobalCallbacks::AdWatchedDlg.NotifyAction();
    };
    auto onClosed = [state, closedAction] {
        if (BlockingPopupBehaviour* p = state->waitPopup.get(); p && !p->isClosing()) p->Close();
        state->stopwatch.Stop();
        if (closedAction) closedAction();
    };

    PopupFactory* factory = PopupFactory::instanceOrNull();
    if (RequestRewardedAd(onClosed, onRewarded)) {
        TrackShow(placement);
        state->stopwatch.Start();
        if (factory) state->waitPopup = factory->ShowBlockingPopup(WaitText);
        return;
    }
    if (factory) factory->ShowSimplePopup(ErrorTitle, ErrorText);
    if (closedAction) closedAction();
}

} // namespace sp
