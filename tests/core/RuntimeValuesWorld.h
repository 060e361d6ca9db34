#pragma once

#include "analytics/AnalyticsWorld.h"
#include "core/RuntimeValues.h"
#include "notifications/LocalNotificationsManager.h"
#include "persistence/BasicCardSaveManager.h"
#include "persistence/FeatureSaveWorld.h"
#include "persistence/MissionSaveManager.h"
#include "persistence/PrizeCardSaveManager.h"
#include "platform/LocalDeviceNotifications.h"

#include <string>
#include <vector>

namespace sp::test {

// The runtime values among the managers they read: the configuration, a loaded save, the
// inventory, the basic card, mission and prize card records, the tracking manager (its event
// requests are held, never answered) and the notification manager over the desktop stand-in
// (two hours ahead of UTC). The player id stays unknown, so events carry an empty user id.
class RuntimeValuesWorld : public FeatureSaveWorld {
public:
    explicit RuntimeValuesWorld(DateTime start = DateTime::FromParts(2026, 3, 10, 12, 0, 0))
        : FeatureSaveWorld(start) {
        MakeStorageFolders();
        GameSettings s;
        s.events.host = AnalyticsWorld::host;
        s.events.applicationId = AnalyticsWorld::applicationId;
        s.events.authorizationKey = AnalyticsWorld::key;
        GameSettings::SetCurrent(s);
        HttpTransport::Install(transport);
        InstallAttribution::Install(attribution);
        DeviceNotifications::Install(device);
        tracking = Spawn<TrackingManager>("TrackingManager");
        basic = Feature<BasicCardSaveManager>();
        missions = Feature<MissionSaveManager>(false);
        prizes = Feature<PrizeCardSaveManager>(false);
        notifications = Spawn<LocalNotificationsManager>("LocalNotificationsManager");
        runtime = Spawn<RuntimeValues>("RuntimeValues");
        Frames(2);
    }

    // Every in-house event so far, in the order queued: those sent (held) and those still queued.
    std::vector<nlohmann::ordered_json> Events() const {
        std::vector<nlohmann::ordered_json> events;
        for (const HttpRequest& r : transport->sent)
            for (auto& e : AnalyticsWorld::Events(r))
                events.push_back(e);
        for (const std::string& text : tracking->analyticsApi->eventCache())
            events.push_back(AnalyticsWorld::Parse(text));
        return events;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (auto& e : Events())
            names.push_back(e["event_name"]);
        return names;
    }
    // The events queued from now on.
    std::vector<std::string> NamesSince(size_t before) const {
        std::vector<std::string> names = EventNames();
        return {names.begin() + static_cast<ptrdiff_t>(std::min(before, names.size())), names.end()};
    }

    std::shared_ptr<HeldTransport> transport = std::make_shared<HeldTransport>();
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    std::shared_ptr<LocalDeviceNotifications> device =
        std::make_shared<LocalDeviceNotifications>(LocalDeviceNotifications::Options{TimeSpan::FromHours(2)});
    TrackingManager* tracking = nullptr;
    BasicCardSaveManager* basic = nullptr;
    MissionSaveManager* missions = nullptr;
    PrizeCardSaveManager* prizes = nullptr;
    LocalNotificationsManager* notifications = nullptr;
    RuntimeValues* runtime = nullptr;
};

} // namespace sp::test
