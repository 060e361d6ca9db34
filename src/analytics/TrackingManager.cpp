#include "analytics/TrackingManager.h"

#include "online/OnlineManager.h"
#include "platform/InstallAttribution.h"

namespace sp {

void TrackingManager::OnCreated() {
    StartEvents();
    StartTask(StartUp());
}

FrameTask TrackingManager::StartUp() {
    co_await Until([] { return OnlineManager::exists() && OnlineManager::instance()->HasInternet(); });
    Log::Info("Tracking manager Initialize");
    // Answers come in later frames; the manager may be gone by then.
    Ref<TrackingManager> self(this);
    InstallAttribution& attribution = InstallAttribution::Current();
    attribution.GetAttribution(
        [self](const std::string& id) {
            if (self) self->OnAttribution(id);
        },
        [self](const std::string& message) {
            if (self) self->OnAttributionFailed(message);
        });
    attribution.SetMediationLinkListener([self] {
        if (self) self->OnIronSourceInitialized();
    });
}

void TrackingManager::OnAttribution(const std::string& id) {
    userId_ = id;
    Log::Info("JustTrack initialized with id: " + id);
    analyticsApi->SetUserId(id);
    Ref<TrackingManager> self(this);
    InstallAttribution::Current().GetAdvertisingId(
        [self](const std::string& advertisingId) {
            if (self) self->OnAdvertisingId(advertisingId);
        },
        [self](const std::string& message) {
            if (self) self->OnAdvertisingIdFailed(message);
        });
    FlushMissedEvents();
}

void TrackingManager::OnAttributionFailed(const std::string& message) {
    Log::Error("Just track not initialized: " + message);
}

void TrackingManager::OnAdvertisingId(const std::string& id) {
    advertisingId_ = id;
    advertisingIdRetrieved_ = true;
}

void TrackingManager::OnAdvertisingIdFailed(const std::string& message) {
    Log::Error("Failed to get advertiser id info: " + message);
    advertisingIdRetrieved_ = true;
}

void TrackingManager::OnIronSourceInitialized() {
    Log::Info("Tracking manager OnIronSourceInitialized");
    ironsourceInitialized_ = true;
}

void TrackingManager::TrackEvent(const std::string& pEvent) {
    if (userId_.empty()) {
        missedStringEvents_.push_back(pEvent);
        return;
    }
    InstallAttribution::Current().PublishEvent(pEvent);
}

void TrackingManager::TrackEvent(const std::string& name, const std::string& cat, const std::string& elem,
                                 const std::string& action) {
    if (userId_.empty()) {
        missedDetailsEvents_.push_back({name, cat, elem, action});
        return;
    }
    InstallAttribution::Current().PublishDetailEvent(name, cat, elem, action);
}

void TrackingManager::FlushMissedEvents() {
    if (userId_.empty()) {
        Log::Error("FlushMissedEvents erronous call. Only call this as an init succesful callback");
        return;
    }
    InstallAttribution& attribution = InstallAttribution::Current();
    for (auto& e : missedStringEvents_)
        attribution.PublishEvent(e);
    missedStringEvents_.clear();
    for (auto& e : missedDetailsEvents_)
        attribution.PublishDetailEvent(e.name, e.category, e.element, e.action);
    missedDetailsEvents_.clear();
    for (auto& e : missedUserEvents_)
        attribution.PublishPredefinedEvent(e);
    missedUserEvents_.clear();
}

} // namespace sp
