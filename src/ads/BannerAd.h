#pragma once

#include "ads/IAdImplementation.h"

#include <string>

namespace sp {

struct AdError;

// The banner at the bottom of the screen. No game flow asks for one.
class BannerAd : public IAdImplementation {
public:
    enum class BannerState { InvalidState = 0, CanRequest = 1, RequestInProgress = 2, ActiveBanner = 3 };
    static std::string BannerStateName(BannerState state);

    BannerState bannerState = BannerState::InvalidState;

    void RegisterCallbacks() override;
    void LoadBanner();
    void DestroyBanner();

    // The service's callbacks.
    void OnLoaded();
    void OnLoadFailed(const AdError& error);
};

} // namespace sp
