#include "analytics/TrackingManager.h"

#include "platform/Log.h"

namespace sp {

void TrackingManager::OnCreated() {
    StartEvents();
}

void TrackingManager::AttributionAnswered(const std::string& id) {
    userId = id;
    Log::Info("JustTrack initialized with id: " + id);
    analyticsApi->SetUserId(id);
    FlushMissedEvents();
}

} // namespace sp
