#include "ads/InterstitalVideos.h"

#include "platform/Log.h"
#include "platform/ads/AdMediation.h"

namespace sp {

std::string InterstitalVideos::PlayStateName(PlayState state) {
    switch (state) {
    case PlayState::NotInitialized:
        return "NotInitialized";
    case PlayState::NotPlaying:
        return "NotPlaying";
    case PlayState::WillPlay:
        return "WillPlay";
    case PlayState::Playing:
        return "Playing";
    }
    return std::to_string(static_cast<int>(state));
}

void InterstitalVideos::RegisterCallbacks() {
    if (playState != PlayState::NotInitialized) {
        Log::Error("Multiple calls to Registercallbacks?");
        return;
    }
    AdMediation::InterstitialListener l;
    l.onReady = [this] { OnReady(); };
    l.onLoadFailed = [this](const AdError& e) { OnLoadFailed(e); };
    l.onOpened = [this] { OnOpened(); };
    l.onShowSucceeded = [this] { OnShowSucceeded(); };
    l.onClosed = [this] { OnClosed(); };
    l.onShowFailed = [this](const AdError& e) { OnShowFailed(e); };
    AdMediation::Instance().SetInterstitialListener(std::move(l));
    SetState(PlayState::NotPlaying);
}

void InterstitalVideos::SetState(PlayState state) {
    if (state == playState) return;
    Log::Debug("[Ads] interstitial state " + PlayStateName(state));
    if (state == PlayState::Playing && playState != PlayState::WillPlay)
        Log::Error("Going into playing without being in WillPlay. Weird logic, debug");
    playState = state;
    if (state == PlayState::NotPlaying) {
        videoResultCallback = nullptr;
        AdMediation::Instance().LoadInterstitial();
    }
}

bool InterstitalVideos::ShowInterstitialAd(OnInterstitalVideoFinished callback,
                                           const std::string& placementName) {
    AdMediation& sdk = AdMediation::Instance();
    if (!sdk.IsInterstitialReady()) {
        Log::Error("interstiatial failed");
        return false;
    }
    if (playState != PlayState::NotPlaying) {
        Log::Error("Rewarded Ad is in playState = " + PlayStateName(playState));
        return false;
    }
    SetState(PlayState::WillPlay);
    videoResultCallback = std::move(callback);
    sdk.ShowInterstitial(placementName);
    return true;
}

void InterstitalVideos::OnReady() {
    Log::Debug("[Ads] interstitial ready");
}

void InterstitalVideos::OnLoadFailed(const AdError& error) {
    Log::Debug("[Ads] interstitial load failed: " + std::to_string(error.code) + " " + error.description);
}

void InterstitalVideos::OnOpened() {
    Log::Debug("[Ads] interstitial opened");
    SetState(PlayState::Playing);
}

void InterstitalVideos::OnShowSucceeded() {
    Log::Debug("[Ads] interstitial shown");
}

void InterstitalVideos::Finish() {
    OnInterstitalVideoFinished callback = videoResultCallback;
    if (callback) callback();
    SetState(PlayState::NotPlaying);
}

void InterstitalVideos::OnClosed() {
    Log::Debug("[Ads] interstitial closed");
    Finish();
}

void InterstitalVideos::OnShowFailed(const AdError& error) {
    Log::Debug("[Ads] interstitial failed to show: " + std::to_string(error.code) + " " + error.description);
    Finish();
}

} // namespace sp
