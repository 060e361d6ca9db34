#pragma once

#include "core/AppSingleton.h"
#include "core/EmptyVoidDelegate.h"
#include "notifications/NotificationDescriptor.h"

#include <map>
#include <string>

namespace sp {

// Schedules the player's reminder notifications when the game goes to the background.
//
// It keeps a table of wanted reminders by title. When the app is paused it raises
// OnLocalNotificationsWillSchedule (listeners add their reminders then), hands every reminder
// still in the future to the device and drops the others; when the app comes back it cancels
// every notification of the app, so that none fires while the player is in the game. The table
// itself stays, so the next pause sends the future reminders again.
class LocalNotificationsManager : public AppSingleton<LocalNotificationsManager> {
public:
    static constexpr const char* channelId = "channel_id";
    static constexpr const char* channelName = "Default Channel";
    static constexpr const char* channelDescription = "Generic notifications";
    static constexpr int channelImportance = 3; // the default importance
    static constexpr const char* smallIcon = "small_icon";
    static constexpr const char* largeIcon = "large_icon";

    // The wanted reminders, by title.
    std::map<std::string, NotificationDescriptor> ScheduledNotifications;

    // Raised on pause, just before the reminders go to the device.
    static inline EmptyVoidDelegate OnLocalNotificationsWillSchedule;

    // Adds a reminder, or replaces the one with the same title. Without a manager: an error line,
    // and the request is lost.
    static void ScheduleLocalNotificationWithUtcTimestamp(const std::string& i_title,
                                                          const std::string& i_message, int64_t i_timestamp,
                                                          NotificationGroup i_group);
    static void RemoveNotification(const std::string& i_title);

protected:
    void OnCreated() override;
    void OnPause(bool paused) override;

private:
    void ScheduleAll();
    void SendToDevice(const NotificationDescriptor& entry, int64_t now);
};

} // namespace sp
