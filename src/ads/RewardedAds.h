#pragma once

#include "ads/IAdImplementation.h"

#include <string>

namespace sp {

struct AdError;
struct AdPlacementInfo;

// Rewarded videos: at most one at a time, tracked by its play state.
class RewardedAds : public IAdImplementation {
public:
    enum class PlayState { NotPlaying = 0, WillPlay = 1, Playing = 2 };
    static std::string PlayStateName(PlayState state);

    PlayState playState = PlayState::NotPlaying;
    OnAdClosed adClosedCallback;
    OnAdRewarded adRewardedCallback;

    void RegisterCallbacks() override;
    // Asks the service to show a video; false (with the reason logged) when one is in progress
    // or none is available. Exactly one of the callbacks' paths follows a true answer: closed
    // (a video closed early or failed to show), or rewarded and closed in either order.
    bool RequestRewardedAdd(OnAdClosed closed, OnAdRewarded rewarded);

    // The service's callbacks.
    void OnAvailabilityChanged(bool available);
    void OnOpened();
    void OnRewarded(const AdPlacementInfo& placement);
    void OnClosed();
    void OnShowFailed(const AdError& error);
};

} // namespace sp
