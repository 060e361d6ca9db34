#include "ads/RewardedAds.h"

#include "platform/Log.h"
#include "platform/ads/AdMediation.h"

namespace sp {

std::string RewardedAds::PlayStateName(PlayState state) {
    switch (state) {
    case PlayState::NotPlaying:
        return "NotPlaying";
    case PlayState::WillPlay:
        return "WillPlay";
    case PlayState::Playing:
        return "Playing";
    }
    return std::to_string(static_cast<int>(state));
}

void RewardedAds::RegisterCallbacks() {
    AdMediation::RewardedListener l;
    l.onAvailabilityChanged = [this](bool available) { OnAvailabilityChanged(available); };
    l.onOpened = [this] { OnOpened(); };
    l.onRewarded = [this](const AdPlacementInfo& p) { OnRewarded(p); };
    l.onClosed = [this] { OnClosed(); };
    l.onShowFailed = [this](const AdError& e) { OnShowFailed(e); };
    AdMediation::Instance().SetRewardedListener(std::move(l));
}

bool RewardedAds::RequestRewardedAdd(OnAdClosed closed, OnAdRewarded rewarded) {
    if (playState != PlayState::NotPlaying) {
        Log::Error("Rewarded Ad is in playState = " + PlayStateName(playState));
        return false;
    }
    AdMediation& sdk = AdMediation::Instance();
    if (!sdk.IsRewardedVideoAvailable()) {
        Log::Error("Rewarded Ad is not available from the SDK");
        return false;
    }
    // Every rewarded video shows through the mediation's default placement; the game's own
    // placement names are only carried by the tracking events.
    if (auto info = sdk.GetPlacementInfo(AdMediation::DefaultPlacement))
        Log::Info("Rewarded video placement: reward_name:" + info->rewardName +
                  " & reward_value:" + std::to_string(info->rewardAmount) + " ");
    else
        Log::Error("placement Info for rewarded video is null");
    playState = PlayState::WillPlay;
    adClosedCallback = std::move(closed);
    adRewardedCallback = std::move(rewarded);
    sdk.ShowRewardedVideo(AdMediation::DefaultPlacement);
    return true;
}

void RewardedAds::OnAvailabilityChanged(bool available) {
    Log::Debug(std::string("[Ads] rewarded video availability changed: ") +
               (available ? "available" : "none"));
}

void RewardedAds::OnOpened() {
    Log::Debug("[Ads] rewarded video opened");
    if (playState != PlayState::WillPlay)
        Log::Error("Going into playing without being in WillPlay. Weird logic, debug");
    playState = PlayState::Playing;
}

void RewardedAds::OnRewarded(const AdPlacementInfo& placement) {
    Log::Debug("[Ads] rewarded video rewarded: " + std::to_string(placement.rewardAmount) + " " +
               placement.rewardName);
    OnAdRewarded callback = std::move(adRewardedCallback);
    adRewardedCallback = nullptr;
    if (callback) callback();
}

void RewardedAds::OnClosed() {
    Log::Debug("[Ads] rewarded video closed");
    OnAdClosed callback = std::move(adClosedCallback);
    adClosedCallback = nullptr;
    playState = PlayState::NotPlaying;
    if (callback) callback();
}

void RewardedAds::OnShowFailed(const AdError& error) {
    Log::Error("[Ads] rewarded video failed to show: " + std::to_string(error.code) + " " +
               error.description);
    OnAdClosed callback = std::move(adClosedCallback);
    adClosedCallback = nullptr;
    adRewardedCallback = nullptr;
    playState = PlayState::NotPlaying;
    if (callback) callback();
}

} // namespace sp
