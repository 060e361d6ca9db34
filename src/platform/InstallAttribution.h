#pragma once

#include "platform/PredefinedAttributionEvent.h"
#include "platform/StaticState.h"

#include <functional>
#include <memory>
#include <string>

namespace sp {

// The install-attribution service: the player's id, the device's advertising id, the link to
// the ad mediation service, and the events it is told about. Answers arrive on the main thread,
// in a later frame; each request calls exactly one of its two callbacks.
class InstallAttribution {
public:
    using Failure = std::function<void(const std::string& message)>;

    virtual ~InstallAttribution() = default;

    virtual void GetAttribution(std::function<void(const std::string& userId)> onSuccess,
                                Failure onError) = 0;
    virtual void GetAdvertisingId(std::function<void(const std::string& advertisingId)> onSuccess,
                                  Failure onError) = 0;
    // Called once, when the link to the ad mediation service is ready.
    virtual void SetMediationLinkListener(std::function<void()> onReady) = 0;
    virtual void PublishEvent(const std::string& name) = 0;
    virtual void PublishDetailEvent(const std::string& name, const std::string& category,
                                    const std::string& element, const std::string& action) = 0;
    // One of the service's own kinds (resources, rewarded ads, offerwall, level start).
    virtual void PublishPredefinedEvent(const PredefinedAttributionEvent& event) = 0;
    // An ad impression record of the ad mediation service (JSON text), passed on unchanged.
    virtual void ForwardAdImpression(const std::string& impressionJson) = 0;

    // The installed service; without one, the desktop stand-in (LocalInstallAttribution).
    static InstallAttribution& Current();
    static void Install(std::shared_ptr<InstallAttribution> attribution);

private:
    static inline std::shared_ptr<InstallAttribution> current_;
    static inline StaticReset reset_{[] { current_.reset(); }};
};

} // namespace sp
