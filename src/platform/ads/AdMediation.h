#pragma once

#include "platform/Object.h"
#include "platform/StaticState.h"
#include "platform/TaskScheduler.h"

#include <functional>
#include <optional>
#include <string>

namespace sp {

class AdVideoView;
class Engine;
class SceneObject;

struct AdError {
    int code = 0;
    std::string description;
};

// The reward a placement of the mediation service promises.
struct AdPlacementInfo {
    std::string rewardName;
    int rewardAmount = 0;
};

// Our stand-in for a phone's ad mediation service: rewarded videos, interstitials and banners,
// with the callbacks such a service delivers on the main thread. A "video" is a full-screen
// overlay (the game's template) that counts down; closing it early earns nothing. What is
// available, how long videos last and in which order a watched video reports "rewarded" and
// "closed" are settings, so that every path of the game can be seen.
class AdMediation {
public:
    struct Settings {
        double videoSeconds = 5;
        double interstitialSeconds = 3;
        bool rewardedAvailable = true;
        bool interstitialAvailable = true;
        bool bannerAvailable = true;
        bool rewardAfterClose = false; // some networks report the reward only after the close
        std::string rewardName = "Reward";
        int rewardAmount = 1;
    };
    struct RewardedListener {
        std::function<void(bool)> onAvailabilityChanged;
        std::function<void()> onOpened;
        std::function<void(const AdPlacementInfo&)> onRewarded;
        std::function<void()> onClosed;
        std::function<void(const AdError&)> onShowFailed;
    };
    struct InterstitialListener {
        std::function<void()> onReady;
        std::function<void(const AdError&)> onLoadFailed;
        std::function<void()> onOpened;
        std::function<void()> onShowSucceeded;
        std::function<void()> onClosed;
        std::function<void(const AdError&)> onShowFailed;
    };
    struct BannerListener {
        std::function<void()> onLoaded;
        std::function<void(const AdError&)> onLoadFailed;
    };
    // Templates of the game: the video overlay (built as a root object) and the banner strip.
    using VideoViewTemplate = std::function<AdVideoView*(Engine&)>;
    using BannerTemplate = std::function<SceneObject*(Engine&)>;

    static constexpr int NoFillCode = 509;
    static constexpr int AlreadyShowingCode = 1023;
    static constexpr int NoViewCode = 520;
    static constexpr const char* DefaultPlacement = "DefaultRewardedVideo";

    static AdMediation& Instance();

    Settings settings;
    VideoViewTemplate videoViewTemplate;
    BannerTemplate bannerTemplate;

    void SetPause(bool paused);
    bool paused() const { return paused_; }

    // ---- Rewarded videos ----
    void SetRewardedListener(RewardedListener listener) { rewarded_ = std::move(listener); }
    bool IsRewardedVideoAvailable() const { return settings.rewardedAvailable && !video_; }
    std::optional<AdPlacementInfo> GetPlacementInfo(const std::string& placement) const;
    void ShowRewardedVideo(const std::string& placement);

    // ---- Interstitials ----
    void SetInterstitialListener(InterstitialListener listener) { interstitial_ = std::move(listener); }
    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitialReady_; }
    void ShowInterstitial(const std::string& placement = "");

    // ---- Banners ----
    void SetBannerListener(BannerListener listener) { banner_ = std::move(listener); }
    void LoadBanner();
    void DestroyBanner();
    bool bannerShown() const;

    // The video or interstitial on screen, or null.
    AdVideoView* currentView() const;

private:
    enum class Kind { Rewarded, Interstitial };
    AdVideoView* OpenView(Kind kind, const std::string& placement);
    void Later(std::function<void()> work);
    // Reports a failure to the listener on the next frame (the listener as it is then).
    void FailLater(const std::function<void(const AdError&)>& listener, int code, std::string text);
    void Reset();

    RewardedListener rewarded_;
    InterstitialListener interstitial_;
    BannerListener banner_;
    Ref<AdVideoView> video_;
    Ref<SceneObject> bannerObject_;
    bool paused_ = false;
    bool interstitialReady_ = false;
    bool interstitialLoading_ = false;
    bool bannerLoading_ = false;

    static inline StaticReset reset_{[] { Instance().Reset(); }};
};

} // namespace sp
