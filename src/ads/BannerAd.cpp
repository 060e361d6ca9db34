#include "ads/BannerAd.h"

#include "platform/Log.h"
#include "platform/ads/AdMediation.h"

namespace sp {

std::string BannerAd::BannerStateName(BannerState state) {
    switch (state) {
    case BannerState::InvalidState:
        return "InvalidState";
    case BannerState::CanRequest:
        return "CanRequest";
    case BannerState::RequestInProgress:
        return "RequestInProgress";
    case BannerState::ActiveBanner:
        return "ActiveBanner";
    }
    return std::to_string(static_cast<int>(state));
}

void BannerAd::RegisterCallbacks() {
    AdMediation::BannerListener l;
    l.onLoaded = [this] { OnLoaded(); };
    l.onLoadFailed = [this](const AdError& e) { OnLoadFailed(e); };
    AdMediation::Instance().SetBannerListener(std::move(l));
    bannerState = BannerState::CanRequest;
}

void BannerAd::LoadBanner() {
    if (bannerState != BannerState::CanRequest) {
        Log::Warning("LoadBanner:: Cannot request a banner, state = " + BannerStateName(bannerState));
        return;
    }
    AdMediation::Instance().LoadBanner(); // standard size, at the bottom of the screen
    bannerState = BannerState::RequestInProgress;
}

void BannerAd::OnLoaded() {
    Log::Debug("[Ads] banner loaded");
    if (bannerState == BannerState::RequestInProgress) {
        bannerState = BannerState::ActiveBanner;
        return;
    }
    Log::Error("BannerAdLoadedEvent:: We didn't request a banner");
    AdMediation::Instance().DestroyBanner();
}

void BannerAd::OnLoadFailed(const AdError& error) {
    Log::Error("[Ads] banner load failed: " + std::to_string(error.code) + " " + error.description);
    if (bannerState == BannerState::RequestInProgress)
        bannerState = BannerState::CanRequest;
    else
        Log::Error("BannerAdLoadFailedEvent:: We didn't request a banner");
}

void BannerAd::DestroyBanner() {
    if (bannerState != BannerState::ActiveBanner) Log::Warning("Not showing a banner?");
    AdMediation::Instance().DestroyBanner();
    bannerState = BannerState::CanRequest;
}

} // namespace sp
