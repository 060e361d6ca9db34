#include "platform/ads/AdMediation.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ads/AdVideoView.h"

namespace sp {

namespace {

void Debug(const std::string& text) {
    Log::Debug("[AdMediation] " + text);
}

FrameTask Deferred(std::function<void()> work) {
    co_await NextFrame();
    work();
}

// Calls a listener through a copy, so that the listener may replace itself meanwhile.
template <class F, class... Args> void Call(const F& f, Args&&... args) {
    F copy = f;
    if (copy) copy(std::forward<Args>(args)...);
}

} // namespace

AdMediation& AdMediation::Instance() {
    static AdMediation instance;
    return instance;
}

void AdMediation::Reset() {
    if (AdVideoView* v = video_.get()) Component::Destroy(v->object().root());
    if (SceneObject* b = bannerObject_.get()) Component::Destroy(b);
    *this = AdMediation();
}

void AdMediation::SetPause(bool paused) {
    paused_ = paused;
    if (AdVideoView* v = video_.get()) v->SetPaused(paused);
}

void AdMediation::Later(std::function<void()> work) {
    if (!Engine::HasCurrent()) return;
    Engine::Current().StartTask(Deferred(std::move(work)));
}

void AdMediation::FailLater(const std::function<void(const AdError&)>& listener, int code, std::string text) {
    Later([&listener, code, text = std::move(text)] { Call(listener, AdError{code, text}); });
}

AdVideoView* AdMediation::currentView() const {
    return video_.get();
}

bool AdMediation::bannerShown() const {
    return static_cast<bool>(bannerObject_);
}

std::optional<AdPlacementInfo> AdMediation::GetPlacementInfo(const std::string& placement) const {
    if (placement != DefaultPlacement) return std::nullopt;
    return AdPlacementInfo{settings.rewardName, settings.rewardAmount};
}

AdVideoView* AdMediation::OpenView(Kind kind, const std::string& placement) {
    if (!videoViewTemplate || !Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    AdVideoView* view = engine.Build([&] { return videoViewTemplate(engine); });
    if (!view) return nullptr;
    view->object().MarkSurvivesSceneLoads(); // a scene change must not swallow the callbacks
    video_ = view;
    bool rewarded = kind == Kind::Rewarded;
    view->Play(rewarded ? settings.videoSeconds : settings.interstitialSeconds,
               rewarded ? "Rewarded video" : "Advertisement", rewarded);
    view->SetPaused(paused_);
    Debug("showing " + std::string(rewarded ? "rewarded video" : "interstitial") +
          (placement.empty() ? "" : " for " + placement));
    return view;
}

void AdMediation::ShowRewardedVideo(const std::string& placement) {
    if (video_) {
        FailLater(rewarded_.onShowFailed, AlreadyShowingCode, "An ad is already showing");
        return;
    }
    if (!settings.rewardedAvailable) {
        FailLater(rewarded_.onShowFailed, NoFillCode, "No rewarded video to show");
        return;
    }
    AdVideoView* view = OpenView(Kind::Rewarded, placement);
    if (!view) {
        FailLater(rewarded_.onShowFailed, NoViewCode, "The video cannot be shown");
        return;
    }
    AdPlacementInfo info = GetPlacementInfo(placement).value_or(AdPlacementInfo{settings.rewardName, 0});
    Call(rewarded_.onAvailabilityChanged, false);
    view->onOpened = [this] { Call(rewarded_.onOpened); };
    view->onCompleted = [this, info] {
        if (!settings.rewardAfterClose) Call(rewarded_.onRewarded, info);
    };
    view->onCloseTapped = [this, info, view] {
        bool earned = view->completed();
        Component::Destroy(view->object().root());
        video_ = nullptr;
        Debug(earned ? "rewarded video closed after the end" : "rewarded video closed early");
        Call(rewarded_.onClosed);
        if (earned && settings.rewardAfterClose) Call(rewarded_.onRewarded, info);
        if (settings.rewardedAvailable) Call(rewarded_.onAvailabilityChanged, true);
    };
}

void AdMediation::LoadInterstitial() {
    if (interstitialLoading_ || interstitialReady_) return;
    interstitialLoading_ = true;
    Later([this] {
        interstitialLoading_ = false;
        if (settings.interstitialAvailable) {
            interstitialReady_ = true;
            Call(interstitial_.onReady);
        } else {
            Call(interstitial_.onLoadFailed, AdError{NoFillCode, "No interstitial to load"});
        }
    });
}

void AdMediation::ShowInterstitial(const std::string& placement) {
    if (!interstitialReady_ || video_) {
        int code = video_ ? AlreadyShowingCode : NoFillCode;
        FailLater(interstitial_.onShowFailed, code, "No interstitial can be shown");
        return;
    }
    interstitialReady_ = false;
    AdVideoView* view = OpenView(Kind::Interstitial, placement);
    if (!view) {
        FailLater(interstitial_.onShowFailed, NoViewCode, "The interstitial cannot be shown");
        return;
    }
    view->onOpened = [this] {
        Call(interstitial_.onOpened);
        Call(interstitial_.onShowSucceeded);
    };
    view->onCloseTapped = [this, view] {
        Component::Destroy(view->object().root());
        video_ = nullptr;
        Call(interstitial_.onClosed);
    };
}

void AdMediation::LoadBanner() {
    if (bannerLoading_) return;
    bannerLoading_ = true;
    Later([this] {
        bannerLoading_ = false;
        if (!settings.bannerAvailable) {
            Call(banner_.onLoadFailed, AdError{NoFillCode, "No banner to load"});
            return;
        }
        if (!bannerObject_ && bannerTemplate && Engine::HasCurrent()) {
            Engine& engine = Engine::Current();
            SceneObject* made = engine.Build([&] { return bannerTemplate(engine); });
            if (made) made->MarkSurvivesSceneLoads();
            bannerObject_ = made;
        }
        Call(banner_.onLoaded);
    });
}

void AdMediation::DestroyBanner() {
    if (SceneObject* b = bannerObject_.get()) Component::Destroy(b);
    bannerObject_ = nullptr;
}

} // namespace sp
