#pragma once

#include "ads/IAdImplementation.h"

#include <string>

namespace sp {

struct AdError;

// Interstitial videos: one is loaded after registration and after every show.
class InterstitalVideos : public IAdImplementation {
public:
    enum class PlayState { NotInitialized = -1, NotPlaying = 0, WillPlay = 1, Playing = 2 };
    static std::string PlayStateName(PlayState state);

    PlayState playState = PlayState::NotInitialized;
    OnInterstitalVideoFinished videoResultCallback;

    void RegisterCallbacks() override;
    // False when none is ready or one is in progress.
    bool ShowInterstitialAd(OnInterstitalVideoFinished callback, const std::string& placementName = "");

    // The service's callbacks.
    void OnReady();
    void OnLoadFailed(const AdError& error);
    void OnOpened();
    void OnShowSucceeded();
    void OnClosed();
    void OnShowFailed(const AdError& error);

private:
    void SetState(PlayState state);
    void Finish();
};

} // namespace sp
